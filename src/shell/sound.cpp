/*
 * Looks effects up by name and plays them only while the global sound switch is 1.
 */
#include "shell/sound.hpp"

#include "shell/globals.hpp"

namespace shell {

void play_effect(eng::World& w, std::string_view name, int priority) {
    if (globals(w).sound != 1) return;
    int id = w.assets().sound(name);
    if (id >= 0) w.audio().play(id, priority, false);
}

void play_effect_once(eng::World& w, std::string_view name, int priority) {
    if (globals(w).sound != 1 || is_playing(w, name)) return;
    play_effect(w, name, priority);
}

bool is_playing(eng::World& w, std::string_view name) {
    int id = w.assets().sound(name);
    // A negative id means an unknown name, which counts as not playing.
    return id >= 0 && w.audio().is_playing(id);
}

} // namespace shell
