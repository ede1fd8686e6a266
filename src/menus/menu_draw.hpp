// What the menu screens share: the language they speak, the dimming veil, the blinking
// caption's rhythm, and the glow and shadow texts of their headings.
#pragma once

#include <string_view>

#include "engine/world.hpp"
#include "shell/lang.hpp"

namespace menus {

using shell::Lang;
using shell::pick;

// The current language; None while no language is chosen.
Lang lang(eng::World& w);

// A sprite by name, centred by its origin; an unknown name draws nothing.
void draw(eng::World& w, std::string_view sprite, double x, double y, double xscale = 1, double yscale = 1,
          double alpha = 1, int frame = 0, double angle = 0);

// The black veil that dims a screen: sp_black_effect at scale 2 from (x, y).
void dim(eng::World& w, double alpha, double x = 0, double y = 0);

// A dimming that grows by `step` per frame while it is not above `limit`.
void grow(double& alpha, double step, double limit);

// Centred text in grey #808080, the big word behind a heading; its opacity never exceeds `cap`.
void glow_text(eng::World& w, std::string_view font, double x, double y, std::string_view text, double alpha,
               double cap, double wrap);
// Centred text: a black copy at `shadow_y`, then the white text at `y`.
void shadow_text(eng::World& w, std::string_view font, double x, double y, double shadow_y, std::string_view text,
                 double alpha, double wrap);
// One layer of centred text in a single colour.
void plain_text(eng::World& w, std::string_view font, double x, double y, std::string_view text, plat::Color color,
                double alpha, double line_sep, double wrap);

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
