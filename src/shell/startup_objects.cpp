#include "shell/startup_objects.hpp"

#include <string>

#include "engine/world.hpp"
#include "shell/settings.hpp"

namespace shell {

void obj_screen_light_always_ON::on_create() {
    std::string os = world().system().os_name();
    if (os == "android" || os == "ios") world().system().keep_screen_on();
}

void obj_video_memory_manager::on_create() { world().video().flush_textures(); }

void obj_game_save::on_create() { create_settings_file(world()); }

void create_settings_file(eng::World& w) {
    settle_saves(w);
    plat::IniStore& s = w.store();
    s.open();
    // A file the store cannot read counts as none: the save keeps it aside, and the new file
    // starts as a first run's does.
    if (s.exists() && !s.found_unreadable()) {
        s.close();
        return;
    }
    s.write_real("level", "1", 1);
    for (int n = 2; n <= 20; ++n) s.write_real("level", std::to_string(n), 0);
    s.write_real("rate_us", "status", 0);
    s.write_real("game", "status", 0);
    s.write_real("language", "set", 0);
    s.close();
}

} // namespace shell
