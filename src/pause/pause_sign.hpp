// The pause sign in a level's top right corner, and its display-only twin.
#pragma once

#include "shell/gui_button.hpp"

namespace pausing {

// Opens the pause menu when tapped, when the back key is released, or when the system sends
// the game to the background. No image marks it armed.
struct obj_DRAW_pause_sign : shell::ScreenButton {
    void on_create() override;
    void act() override;
    void on_frame() override;
    void on_key(eng::KeyStage stage, plat::Key key) override;
    // The key that pauses, left of the sign, for a keyboard or pad player.
    void draw_texts() override;
};

struct obj_pause_button : eng::Instance {
    void on_draw() override {}
    void on_draw_overlay() override;
};

// Opens the menu unless it is open already.
void open_pause_menu(eng::World& w);

} // namespace pausing
