/*
 * Sprite helpers that take a name go through draw, which looks it up among the world's assets and
 * passes the result to its video output. Text helpers go through write, which sets font, colour
 * and opacity before drawing. Those settings stay on the pen when a helper returns, so later text
 * inherits them unless it sets its own. The write helper leaves alignment alone, so its callers
 * set that first, as plain_text does.
 */
#include "ui/overlay_draw.hpp"

#include <algorithm>

#include "shell/text.hpp"

namespace ui {

namespace {
constexpr double kGlowLineSep = 10;
constexpr double kTextLineSep = 5;
} // namespace

void draw_self_on_overlay(eng::Instance& self) {
    // A negative index means the instance has no sprite to draw.
    if (self.sprite_index < 0) return;
    // The cast drops the fraction of image_index, so 2.7 draws frame 2.
    self.world().video().draw_sprite(self.sprite_index, static_cast<int>(self.image_index), self.x, self.y,
                                     self.image_xscale, self.image_yscale, self.image_angle, self.image_blend,
                                     std::clamp(self.image_alpha, 0.0, 1.0));
}

void draw(eng::World& w, std::string_view sprite, double x, double y, double xscale, double yscale, double alpha,
          int frame, double angle) {
    const int id = w.assets().sprite(sprite);
    if (id < 0) return;
    w.video().draw_sprite(id, frame, x, y, xscale, yscale, angle, plat::kWhite, std::clamp(alpha, 0.0, 1.0));
}

void draw_named(eng::World& w, std::string_view sprite, double x, double y, double xscale, double yscale,
                double alpha) {
    // Frame and angle fall back to draw's defaults, so this form shows frame 0 unrotated.
    draw(w, sprite, x, y, xscale, yscale, alpha);
}

void draw_art(eng::World& w, shell::Lang l, std::string_view key, double alpha) {
    for (const shell::ArtPiece& p : shell::art(w.assets(), l, key))
        draw(w, p.sprite, kOverlayCentreX, p.y, p.scale, p.scale, alpha);
}

void dim(eng::World& w, double alpha, double x, double y) { draw(w, "sp_black_effect", x, y, 2, 2, alpha); }

void draw_dimming(eng::World& w, double alpha) { dim(w, alpha); }

void write(eng::World& w, std::string_view font, double x, double y, std::string_view text, plat::Color color,
           double alpha, double line_sep, double wrap_width) {
    shell::set_font(w, font);
    shell::set_color(w, color);
    shell::set_alpha(w, std::clamp(alpha, 0.0, 1.0));
    shell::draw_text(w, x, y, text, line_sep, wrap_width);
}

void plain_text(eng::World& w, std::string_view font, double x, double y, std::string_view text, plat::Color color,
                double alpha, double line_sep, double wrap) {
    shell::set_align(w, plat::HAlign::Center, plat::VAlign::Middle);
    write(w, font, x, y, text, color, alpha, line_sep, wrap);
}

void glow_text(eng::World& w, std::string_view font, double x, double y, std::string_view text, double alpha,
               double cap, double wrap) {
    // With a cap of 0.3, an alpha of 0.2 stays 0.2 while an alpha of 1 becomes 0.3, so a fading
    // glow follows alpha only up to its cap.
    plain_text(w, font, x, y, text, kGrey, std::min(alpha, cap), kGlowLineSep, wrap);
}

void shadow_text(eng::World& w, std::string_view font, double x, double y, double shadow_y, std::string_view text,
                 double alpha, double wrap) {
    // The black copy must come first, or it would cover the white text where they overlap.
    plain_text(w, font, x, shadow_y, text, plat::kBlack, alpha, kTextLineSep, wrap);
    plain_text(w, font, x, y, text, plat::kWhite, alpha, kTextLineSep, wrap);
}

} // namespace ui
