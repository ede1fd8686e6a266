#include "ui/overlay_draw.hpp"

#include <algorithm>

#include "shell/text.hpp"

namespace ui {

void draw_self_on_overlay(eng::Instance& self) {
    if (self.sprite_index < 0) return;
    self.world().video().draw_sprite(self.sprite_index, static_cast<int>(self.image_index), self.x, self.y,
                                     self.image_xscale, self.image_yscale, self.image_angle, self.image_blend,
                                     std::clamp(self.image_alpha, 0.0, 1.0));
}

void draw_named(eng::World& w, std::string_view sprite, double x, double y, double xscale, double yscale,
                double alpha) {
    const int id = w.assets().sprite(sprite);
    if (id < 0) return;
    w.video().draw_sprite(id, 0, x, y, xscale, yscale, 0, plat::kWhite, std::clamp(alpha, 0.0, 1.0));
}

void draw_dimming(eng::World& w, double alpha) { draw_named(w, "sp_black_effect", 0, 0, 2, 2, alpha); }

void write(eng::World& w, std::string_view font, double x, double y, std::string_view text, plat::Color color,
           double alpha, double line_sep, double wrap_width) {
    shell::set_font(w, font);
    shell::set_color(w, color);
    shell::set_alpha(w, std::clamp(alpha, 0.0, 1.0));
    shell::draw_text(w, x, y, text, line_sep, wrap_width);
}

} // namespace ui
