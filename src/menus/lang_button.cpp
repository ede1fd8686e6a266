/*
 * Draws the button image for the current language, with the pressed image over it while the button
 * is held.
 */
#include "menus/lang_button.hpp"

#include "engine/world.hpp"
#include "menus/menu_draw.hpp"

namespace menus {

void LangButton::set_art(std::string eng, std::string por, std::string spa) {
    art = {std::move(eng), std::move(por), std::move(spa)};
}

void LangButton::on_draw_overlay() {
    eng::World& w = world();
    x = button.button_x;
    y = button.button_y;
    const Lang l = lang(w);
    if (l != Lang::None) {
        // Lang's values count from 1 in the order of art, so 2 gives index 1; None has no slot and
        // must stay outside.
        const std::size_t i = static_cast<std::size_t>(l) - 1;
        draw(w, art[i], x, y, scale[i], scale[i]);
        if (button.button_pressed == 1) draw(w, art[i] + "_feedback", x, y, scale[i], scale[i]);
    }
    w.video().set_overlay(plat::kOverlayWidth, plat::kOverlayHeight);
}

} // namespace menus
