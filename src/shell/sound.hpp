// Sound effects obey the global sound switch; clicks also never overlap themselves.
#pragma once

#include <string_view>

#include "engine/world.hpp"

namespace shell {

// Plays a sound once if the sound switch is on. Unknown names are ignored (the asset check
// at start-up has already named them).
void play_effect(eng::World& w, std::string_view name, int priority = 1);
// As play_effect, but only when that sound is not already playing.
void play_effect_once(eng::World& w, std::string_view name, int priority = 1);
bool is_playing(eng::World& w, std::string_view name);

} // namespace shell
