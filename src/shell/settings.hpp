// The settings file MBR_DATA.ini as the game uses it: every access is one open, a few reads
// or writes, and a close, inside one handler.
#pragma once

#include <initializer_list>
#include <string>

#include "engine/world.hpp"

namespace shell {

inline constexpr const char* kSettingsFile = "MBR_DATA.ini";

struct SettingWrite {
    std::string section, key;
    double value;
};

// Reads one value; a missing file or key reads as 0.
double read_setting(eng::World& w, const std::string& section, const std::string& key);
// Writes the values in one opening, in order; false when the save failed (the old file stays).
// With a save queue in the world's services the save goes to disk off the frame, after every
// earlier one, and this returns true at once.
bool write_settings(eng::World& w, std::initializer_list<SettingWrite> writes);
// Returns once every save under way is on disk.
void settle_saves(eng::World& w);

} // namespace shell
