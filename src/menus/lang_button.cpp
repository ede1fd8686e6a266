/*
 * Draws a worded button where its control stands, in the current language's image, laying the
 * pressed image over it while pressed.
 */
#include "menus/lang_button.hpp"

#include "engine/world.hpp"
#include "menus/menu_draw.hpp"

namespace menus {

void LangButton::on_draw_overlay() {
    eng::World& w = world();
    x = button.button_x;
    y = button.button_y;
    if (const Lang l = lang(w)) {
        const std::string image = shell::worded_sprite(w.assets(), l, art);
        // The inner lookup is the fallback: the art's own scale, else the language's general one,
        // else 0.4.
        const double scale = shell::layout_number(l, "button_scale." + art, shell::layout_number(l, "button_scale", 0.4));
        draw(w, image, x, y, scale, scale);
        if (button.button_pressed == 1) draw(w, image + "_feedback", x, y, scale, scale);
    }
    w.video().set_overlay(plat::kOverlayWidth, plat::kOverlayHeight);
}

} // namespace menus
