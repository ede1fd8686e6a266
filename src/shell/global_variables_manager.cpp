#include "shell/global_variables_manager.hpp"

#include "engine/world.hpp"
#include "shell/globals.hpp"
#include "shell/settings.hpp"

namespace shell {

namespace {
constexpr const char* kMusic = "snd_bg_music";
}

void obj_global_variables_manager::on_create() {
    eng::World& w = world();
    Globals& g = globals(w);
    g.last_level = 8;
    w.audio().set_channels(15);
    g.sound = g.options.sound ? 1 : 0;
    if (int music = w.assets().sound(kMusic); music >= 0) w.audio().play(music, 1, true);
    lang_see = 0;
    lang_see = read_setting(w, "language", "set");
    // Any number but 1, 2 or 3 leaves the language unchosen, so the player is asked again.
    g.lang = lang_from_number(lang_see);
}

void obj_global_variables_manager::on_frame() {
    eng::World& w = world();
    int music = w.assets().sound(kMusic);
    if (music < 0) return;
    // Pausing, never stopping: switching the sound back on resumes the tune where it was.
    if (globals(w).sound == 1) {
        if (w.audio().is_paused(music)) w.audio().resume(music);
    } else {
        w.audio().pause(music);
    }
}

} // namespace shell
