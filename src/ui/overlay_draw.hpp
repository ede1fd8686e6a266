// Small drawing helpers for everything drawn on the 480 by 270 overlay.
#pragma once

#include <string_view>

#include "engine/instance.hpp"
#include "engine/world.hpp"
#include "shell/lang.hpp"
#include "ui/overlay_layout.hpp"

namespace ui {

inline constexpr plat::Color kGrey{0x80, 0x80, 0x80};

// The instance's own sprite at its position, read as overlay units.
void draw_self_on_overlay(eng::Instance& self);

// A sprite by name, centred by its origin; nothing when the art is missing. Opacity above 1
// counts as 1.
void draw(eng::World& w, std::string_view sprite, double x, double y, double xscale = 1, double yscale = 1,
          double alpha = 1, int frame = 0, double angle = 0);
void draw_named(eng::World& w, std::string_view sprite, double x, double y, double xscale, double yscale,
                double alpha);

// A worded picture of the language's record ("exit_question", "locked"), its pieces centred
// across the overlay; English's where the language has none.
void draw_art(eng::World& w, shell::Lang l, std::string_view key, double alpha = 1);

// The dimming layer every screen lays over what lies behind it: sp_black_effect at scale 2
// from (x, y).
void dim(eng::World& w, double alpha, double x = 0, double y = 0);
void draw_dimming(eng::World& w, double alpha);

// One text in the named font, colour and opacity, with the pen's alignment. The font stays set
// afterwards: the select screens' slogan writes in whatever font the last tile used.
void write(eng::World& w, std::string_view font, double x, double y, std::string_view text, plat::Color color,
           double alpha, double line_sep = -1, double wrap_width = -1);

// One layer of centred text in a single colour.
void plain_text(eng::World& w, std::string_view font, double x, double y, std::string_view text, plat::Color color,
                double alpha, double line_sep, double wrap);
// Centred text in grey, the big word behind a heading; its opacity never exceeds `cap`.
void glow_text(eng::World& w, std::string_view font, double x, double y, std::string_view text, double alpha,
               double cap, double wrap);
// Centred text: a black copy at `shadow_y`, then the white text at `y`.
void shadow_text(eng::World& w, std::string_view font, double x, double y, double shadow_y, std::string_view text,
                 double alpha, double wrap);

} // namespace ui
