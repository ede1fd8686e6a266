// What the menu screens share: the language they speak and the blinking caption's rhythm;
// their drawing helpers are the overlay's own.
#pragma once

#include <string_view>

#include "engine/world.hpp"
#include "shell/lang.hpp"
#include "ui/overlay_draw.hpp"

namespace menus {

using shell::Lang;

// The current language; nullptr while no language is chosen.
Lang lang(eng::World& w);

// The overlay's drawing helpers, shared with the other screens.
using ui::dim;
using ui::draw;
using ui::glow_text;
using ui::plain_text;
using ui::shadow_text;

// A dimming that grows by `step` per frame while it is not above `limit`.
void grow(double& alpha, double step, double limit);

// The caption rhythm of the start control and the subtitle: shown for 4/3 s, hidden for 4/3 s,
// starting hidden, rising quickly and fading slowly.
struct Blink {
    int display_info = 0; // 1 in the shown phase
    double alpha = 0;
    double animate_alpha_fast = 0.06;
    double animate_alpha_slow = 0.02;

    // Frames of one phase: the frame rate and a third of it again.
    static int phase_frames(const eng::World& w);
    void start(eng::Instance& self);     // on creation: timer 0 runs one phase
    void flip(eng::Instance& self);      // timer 0 fired
    void step();                         // each frame
    void fields(eng::FieldVisitor& v);
};

} // namespace menus
