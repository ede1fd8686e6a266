#include "menus/menu_draw.hpp"

#include <algorithm>

#include "engine/real.hpp"
#include "shell/globals.hpp"
#include "shell/text.hpp"

namespace menus {

namespace {
constexpr plat::Color kGlowGrey{0x80, 0x80, 0x80};
constexpr double kGlowLineSep = 10;
constexpr double kTextLineSep = 5;
} // namespace

Lang lang(eng::World& w) { return shell::globals(w).lang; }

void draw(eng::World& w, std::string_view sprite, double x, double y, double xscale, double yscale, double alpha,
          int frame, double angle) {
    const int id = w.assets().sprite(sprite);
    if (id < 0) return;
    w.video().draw_sprite(id, frame, x, y, xscale, yscale, angle, plat::kWhite, std::clamp(alpha, 0.0, 1.0));
}

void dim(eng::World& w, double alpha, double x, double y) { draw(w, "sp_black_effect", x, y, 2, 2, alpha); }

void grow(double& alpha, double step, double limit) {
    if (eng::rle(alpha, limit)) alpha += step;
}

void plain_text(eng::World& w, std::string_view font, double x, double y, std::string_view text, plat::Color color,
                double alpha, double line_sep, double wrap) {
    shell::set_font(w, font);
    shell::set_align(w, plat::HAlign::Center, plat::VAlign::Middle);
    shell::set_color(w, color);
    shell::set_alpha(w, std::clamp(alpha, 0.0, 1.0));
    shell::draw_text(w, x, y, text, line_sep, wrap);
}

void glow_text(eng::World& w, std::string_view font, double x, double y, std::string_view text, double alpha,
               double cap, double wrap) {
    plain_text(w, font, x, y, text, kGlowGrey, std::min(alpha, cap), kGlowLineSep, wrap);
}

void shadow_text(eng::World& w, std::string_view font, double x, double y, double shadow_y, std::string_view text,
                 double alpha, double wrap) {
    plain_text(w, font, x, shadow_y, text, plat::kBlack, alpha, kTextLineSep, wrap);
    plain_text(w, font, x, y, text, plat::kWhite, alpha, kTextLineSep, wrap);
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
