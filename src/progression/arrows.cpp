/*
 * Moves the player between the four select screens, which form a chain with the main menu before
 * the first. Both arrows look up the current room's name when used, and an empty answer leaves the
 * player where they are.
 */
#include "progression/arrows.hpp"

#include <string>

#include "engine/world.hpp"
#include "progression/level_screens.hpp"

namespace progression {

namespace {

// The screen number of a select screen's room name, 0 for any other room.
int screen_number(std::string_view room) {
    for (int s = 1; s <= 4; ++s)
        if (room == select_screen_room(s)) return s;
    return 0;
}

// The sign of xscale gives the direction: back passes 1.5, and next passes -1.5 to mirror the same
// sprite.
void set_arrow(shell::ScreenButton& b, int x, double xscale) {
    b.button.setup(x, 204, 110, 55);
    const plat::Manifest& a = b.world().assets();
    b.look.sprite = a.sprite("sp_nav_button");
    b.look.feedback = a.sprite("sp_nav_button_feedback");
    b.look.xscale = xscale;
    b.look.yscale = 1.5;
}

} // namespace

std::string back_from(std::string_view room) {
    const int s = screen_number(room);
    if (s == 0) return "";
    return s == 1 ? "rm_main_menu" : select_screen_room(s - 1);
}

// Screen 3 leads to screen 4; screen 4 and rooms outside the chain, numbered 0, give an empty
// name.
std::string next_from(std::string_view room) {
    const int s = screen_number(room);
    return s >= 1 && s <= 3 ? select_screen_room(s + 1) : "";
}

void obj_button_back::on_create() { set_arrow(*this, 55, 1.5); }

void obj_button_back::act() {
    const std::string to = back_from(world().room().name);
    if (!to.empty()) world().goto_room(to);
}

// Acts on the release alone, so holding the key down does not step back repeatedly.
void obj_button_back::on_key(eng::KeyStage stage, plat::Key key) {
    if (stage == eng::KeyStage::Released && key == plat::Key::Back) act();
}

void obj_button_next::on_create() { set_arrow(*this, 425, -1.5); }

void obj_button_next::act() {
    const std::string to = next_from(world().room().name);
    if (!to.empty()) world().goto_room(to);
}

} // namespace progression
