// Small start-up kinds: the screen light, the texture flush, and the first-run settings file.
#pragma once

#include "engine/instance.hpp"

namespace shell {

// Keeps a phone's screen lit while the game runs; does nothing on other systems.
struct obj_screen_light_always_ON : eng::Instance {
    void on_create() override;
};

// Drops every texture from video memory; they load again when next drawn.
struct obj_video_memory_manager : eng::Instance {
    void on_create() override;
};

// Creates the settings file with its full set of keys the first time the game runs.
struct obj_game_save : eng::Instance {
    void on_create() override;
};

// Writes the 23 keys of a first run, in their order, if the file does not exist yet or holds
// nothing the game can read.
void create_settings_file(eng::World& w);

} // namespace shell
