// Drawing text the way every screen does: a current font, colour, opacity and alignment (the
// pen), and the shadowed forms the game's texts use.
#pragma once

#include <string_view>

#include "engine/world.hpp"

namespace shell {

struct Pen {
    int font = -1;
    plat::Color color = plat::kWhite;
    double alpha = 1;
    plat::HAlign halign = plat::HAlign::Left;
    plat::VAlign valign = plat::VAlign::Top;
};

// The pen lives in the world's globals; these set it.
Pen& pen(eng::World& w);
void set_font(eng::World& w, std::string_view font_name);
void set_color(eng::World& w, plat::Color c);
void set_alpha(eng::World& w, double a);
void set_align(eng::World& w, plat::HAlign h, plat::VAlign v);

// Text with the pen. line_sep and wrap_width -1: the font's own line height, no wrapping.
void draw_text(eng::World& w, double x, double y, std::string_view text, double line_sep = -1, double wrap_width = -1,
               double xscale = 1, double yscale = 1, double angle = 0);

// A black copy `drop` units lower, then the text in the pen's colour.
void draw_text_shadowed(eng::World& w, double x, double y, std::string_view text, double drop = 1,
                        double line_sep = -1, double wrap_width = -1);

// The shadow drawn `length` units away in `direction` (degrees, counterclockwise, y down) in its
// own colour and opacity, then the text at (x, y) in the pen's colour; the pen is left as it was.
void draw_text_transformed_shadow(eng::World& w, double x, double y, std::string_view text, double xscale,
                                  double yscale, double angle, double length, double direction,
                                  plat::Color shadow_color, double shadow_alpha);

} // namespace shell
