// Keyboard shortcuts for working on the game: numbered screenshots, restarting the room,
// jumping to the main menu or the first four levels, ending the game, and walking back through
// the select screens. Only a game started for development has one.
#pragma once

#include <filesystem>

#include "engine/instance.hpp"

namespace shell {

struct obj_temp_buttons_for_debug : eng::Instance {
    int num = 1; // the number of the next screenshot

    void on_create() override { num = 1; }
    void on_key(eng::KeyStage stage, plat::Key key) override;
    void fields(eng::FieldVisitor& v) override { v.field("num", num); }
};

// Where screenshot n goes: Screens/Screen_n.png under the working directory.
std::filesystem::path screenshot_path(int n);

} // namespace shell
