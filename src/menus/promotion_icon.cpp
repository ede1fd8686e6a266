/*
 * Shows the other game's icon once the "game"/"status" setting is 1, and takes a tap on it to the
 * introduction screen. The setting is read once, at creation, and the tap test, the drawing and
 * the side controls' layout all follow the stored flag.
 */
#include "menus/promotion_icon.hpp"

#include "engine/world.hpp"
#include "menus/menu_draw.hpp"
#include "shell/settings.hpp"

namespace menus {

void obj_another_title_icon_on_main_menu::on_create() {
    game_completed = shell::read_setting(world(), "game", "status") == 1 ? 1 : 0;
    if (game_completed == 1) button.setup(435, 22, 100, 100);
}

void obj_another_title_icon_on_main_menu::on_end_frame() {
    if (game_completed == 1 && button.update(world())) world().goto_room("rm_get_our_another_title");
}

void obj_another_title_icon_on_main_menu::on_draw_overlay() {
    if (game_completed != 1) return;
    eng::World& w = world();
    x = button.button_x;
    y = button.button_y;
    draw(w, "sp_KVT_icon_back", 435, 22);
    draw(w, "sp_KVT_icon", 435, 28, 0.08, 0.08);
    draw(w, "sp_KVT_text", 435, 57, 0.25, 0.24);
    w.video().set_overlay(plat::kOverlayWidth, plat::kOverlayHeight);
}

void obj_another_title_icon_on_main_menu::fields(eng::FieldVisitor& v) {
    v.field("game_completed", game_completed);
    button.fields(v);
}

// The side controls ask during their own creation, so the icon must be created before them or they
// take the places for flag 0.
int layout_flag(eng::World& w) {
    const auto* icon = w.first<obj_another_title_icon_on_main_menu>();
    return icon ? icon->game_completed : 0;
}

} // namespace menus
