/*
 * Reads the chosen language from the shell's globals and steps the fades that menu screens draw
 * with. Blink keeps its beat on the owner's timer 0, so flip has to be called whenever that timer
 * fires.
 */
#include "menus/menu_draw.hpp"

#include "engine/real.hpp"
#include "shell/globals.hpp"

namespace menus {

Lang lang(eng::World& w) { return shell::globals(w).lang; }

// The last step may pass the limit: from 1.0, a step of 0.05 ends near 1.05.
void grow(double& alpha, double step, double limit) {
    if (eng::rle(alpha, limit)) alpha += step;
}

int Blink::phase_frames(const eng::World& w) { return w.room_speed() + w.room_speed() / 3; }

void Blink::start(eng::Instance& self) { self.timer[0] = phase_frames(self.world()); }

void Blink::flip(eng::Instance& self) {
    display_info = display_info == 1 ? 0 : 1;
    self.timer[0] = phase_frames(self.world());
}

void Blink::step() {
    if (display_info == 1) {
        if (eng::rlt(alpha, 1)) alpha += animate_alpha_fast;
    } else if (eng::rgt(alpha, 0)) {
        alpha -= animate_alpha_slow;
    }
}

void Blink::fields(eng::FieldVisitor& v) {
    v.field("display_info", display_info);
    v.field("alpha", alpha);
    v.field("animate_alpha_fast", animate_alpha_fast);
    v.field("animate_alpha_slow", animate_alpha_slow);
}

} // namespace menus
