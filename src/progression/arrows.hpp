// The arrows under the tiles that page through the select screens.
#pragma once

#include <string>
#include <string_view>

#include "shell/gui_button.hpp"

namespace progression {

// The back key goes where the back arrow goes.
struct obj_button_back : shell::ScreenButton {
    void on_create() override;
    void act() override;
    void on_key(eng::KeyStage stage, plat::Key key) override;
};

// Mirrored: the same art as the back arrow, pointing the other way.
struct obj_button_next : shell::ScreenButton {
    void on_create() override;
    void act() override;
};

// Where each arrow leads from a room; empty where it only clicks.
std::string back_from(std::string_view room);
std::string next_from(std::string_view room);

} // namespace progression
