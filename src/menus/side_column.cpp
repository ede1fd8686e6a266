#include "menus/side_column.hpp"

#include "engine/world.hpp"
#include "menus/links.hpp"
#include "menus/promotion_icon.hpp"
#include "shell/globals.hpp"

namespace menus {

namespace {
constexpr double kIconScale = 0.05;
// Rows stand 46 apart without the icon (41, 87, 133, 179) and 43 apart below it (97, 140, 183).
// Both steps exceed the height of 40, so neighbouring tap areas stay clear of each other.
constexpr int kSideWidth = 50, kSideHeight = 40;
} // namespace

void SideButton::place(Spot flag_0, Spot flag_1, const char* sprite, const char* glow, const char* marker) {
    // Read once: a control keeps its spot until it is created anew.
    const Spot at = layout_flag(world()) == 1 ? flag_1 : flag_0;
    button.setup(at.x, at.y, kSideWidth, kSideHeight);
    const plat::Manifest& m = world().assets();
    look.sprite = m.sprite(sprite);
    look.glow = m.sprite(glow);
    look.feedback = m.sprite(marker);
    look.xscale = look.yscale = kIconScale;
}

// With the other game's icon in the top right corner, the language control moves to the top
// left and the rest close up below the icon.
void obj_lang_button_in_menu::on_create() {
    place({440, 87}, {100, 41}, "sp_language_button", "sp_language_button_glow", "sp_language_button_feedback");
}

void obj_lang_button_in_menu::act() { world().goto_room("rm_choose_lang_menu_button_here"); }

void obj_mute_button::on_create() {
    place({440, 41}, {435, 97}, "sp_sound_button", "sp_sound_button_glow", "sp_sound_button_feedback");
}

// The click was tried before the flip: switching off clicks, switching on is silent.
void obj_mute_button::act() {
    shell::Globals& g = shell::globals(world());
    g.sound = g.sound == 1 ? 0 : 1;
    // Kept for the next start, with the player's other options.
    g.options.sound = g.sound == 1;
    if (g.options_changed) g.options_changed();
}

void obj_mute_button::on_draw_overlay() {
    eng::World& w = world();
    x = button.button_x;
    y = button.button_y;
    plat::Video& v = w.video();
    if (look.glow >= 0) v.draw_sprite(look.glow, 0, x, y, 1, 1, 0, plat::kWhite, 1);
    if (look.sprite >= 0) v.draw_sprite(look.sprite, 0, x, y, look.xscale, look.yscale, 0, plat::kWhite, 1);
    // Drawn last, so that the marker lies over the icon. A negative index means there is no sprite
    // to draw.
    if (shell::globals(w).sound == 0 && look.feedback >= 0)
        v.draw_sprite(look.feedback, 0, x, y, look.xscale, look.yscale, 0, plat::kWhite, 1);
    v.set_overlay(plat::kOverlayWidth, plat::kOverlayHeight);
}

void obj_developer_info_button::on_create() {
    place({440, 133}, {435, 140}, "sp_developer_info_button", "sp_developer_info_button_glow",
          "sp_developer_info_button_feedback");
}

void obj_developer_info_button::act() { world().goto_room("rm_developer_info"); }

void obj_share_button::on_create() {
    place({440, 179}, {435, 183}, "sp_share_button", "sp_share_button_glow", "sp_share_button_feedback");
}

void obj_share_button::act() {
    const std::string text = share_text(world());
    // With an empty text the tap does nothing.
    if (!text.empty()) world().system().share_text(text);
}

} // namespace menus
