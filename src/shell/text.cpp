/*
 * Keeps one shared pen in the globals and combines it with each call's layout values to draw text.
 * A setter's change holds for every later text until it is set again, while the draw functions
 * only read the pen.
 */
#include "shell/text.hpp"

#include <cmath>
#include <numbers>

#include "shell/globals.hpp"

namespace shell {

Pen& pen(eng::World& w) { return globals(w).pen; }

void set_font(eng::World& w, std::string_view font_name) { pen(w).font = w.assets().font(font_name); }
void set_color(eng::World& w, plat::Color c) { pen(w).color = c; }
void set_alpha(eng::World& w, double a) { pen(w).alpha = a; }
void set_align(eng::World& w, plat::HAlign h, plat::VAlign v) {
    pen(w).halign = h;
    pen(w).valign = v;
}

namespace {

// Colour and opacity are arguments so that a shadow can differ from the pen without changing it.
// Font and alignment still come from the pen, which keeps shadow and text lined up.
void write(eng::World& w, double x, double y, std::string_view text, plat::Color c, double alpha, double line_sep,
           double wrap_width, double xscale, double yscale, double angle) {
    const Pen& p = pen(w);
    // With no font chosen the text is skipped.
    if (p.font < 0) return;
    plat::TextStyle s;
    s.halign = p.halign;
    s.valign = p.valign;
    s.line_sep = line_sep;
    s.wrap_width = wrap_width;
    s.xscale = xscale;
    s.yscale = yscale;
    s.angle = angle;
    s.color = c;
    s.alpha = alpha;
    w.video().draw_text(p.font, x, y, text, s);
}

} // namespace

void draw_text(eng::World& w, double x, double y, std::string_view text, double line_sep, double wrap_width,
               double xscale, double yscale, double angle) {
    write(w, x, y, text, pen(w).color, pen(w).alpha, line_sep, wrap_width, xscale, yscale, angle);
}

void draw_text_shadowed(eng::World& w, double x, double y, std::string_view text, double drop, double line_sep,
                        double wrap_width) {
    // The shadow goes first so the text covers it, and shares the pen's opacity so both fade
    // together.
    write(w, x, y + drop, text, plat::kBlack, pen(w).alpha, line_sep, wrap_width, 1, 1, 0);
    write(w, x, y, text, pen(w).color, pen(w).alpha, line_sep, wrap_width, 1, 1, 0);
}

void draw_text_transformed_shadow(eng::World& w, double x, double y, std::string_view text, double xscale,
                                  double yscale, double angle, double length, double direction,
                                  plat::Color shadow_color, double shadow_alpha) {
    // y grows downward, so the sine is subtracted: direction 315 and length 2 put the shadow about
    // 1.41 right and 1.41 down.
    const double rad = direction * std::numbers::pi / 180.0;
    write(w, x + length * std::cos(rad), y - length * std::sin(rad), text, shadow_color, shadow_alpha, -1, -1, xscale,
          yscale, angle);
    write(w, x, y, text, pen(w).color, pen(w).alpha, -1, -1, xscale, yscale, angle);
}

} // namespace shell
