// The options a player sets: loudness, the window, the on-screen keys and the controls, kept in
// options.ini beside the progress file (whose list of keys is closed), saved the same safe way.
//
//     [audio]     music = 0..100, effects = 0..100 (percent, steps of 10); sound = 0 switched
//                 off (the menu's sound button), 1 on
//     [display]   fullscreen = 0 or 1; scale = the window's whole multiple of the view, 0 the
//                 game's own choice
//     [touch]     keys = 0 automatic (shown after a touch), 1 always, 2 never
//     [play]      ghost = 1 shows the best try's ghost, 0 not; timer = 0 none, 1 the level's,
//                 2 the campaign's; speed = 50..100 (percent, steps of 10: the game's steps a
//                 second); breath = 1 never runs out; invincible = 1 nothing breaks the box
//     [controls]  <action>_key1, <action>_key2 = key codes (0 none); <action>_pad = pad button
//                 number (-1 none); actions: left right jump drop climb back restart
//
// A key that is missing or cannot be read keeps its default and every other key is kept.
#pragma once

#include <string>

#include "platform/controls.hpp"
#include "platform/ini_store.hpp"

namespace plat {

enum class TouchKeys { Automatic = 0, Always = 1, Never = 2 };

struct PlayerOptions {
    static constexpr int kVolumeStep = 10;
    static constexpr int kMaxScale = 16;

    int music = 100, effects = 100; // percent
    bool sound = true;              // off: nothing plays, whatever the loudness
    bool fullscreen = false;
    int scale = 0;
    TouchKeys touch_keys = TouchKeys::Automatic;
    bool ghost = true;
    int timer = 0; // 0 none, 1 the level's time, 2 the campaign's
    // Assists: a record made with any of them is kept apart.
    int speed = 100; // percent of the game's steps a second
    bool endless_breath = false, invincible = false;
    bool assisted() const { return speed != 100 || endless_breath || invincible; }
    Controls controls;

    friend bool operator==(const PlayerOptions&, const PlayerOptions&) = default;
};

struct LoadedOptions {
    PlayerOptions options;
    // The file is there but not one option in it could be read.
    bool unreadable = false;
};

inline constexpr const char* kOptionsFileName = "options.ini";

LoadedOptions load_options(IniStore& store);
// False when the save failed (the old file stays whole).
bool save_options(IniStore& store, const PlayerOptions& options);

std::string_view touch_keys_name(TouchKeys t); // "automatic", "always", "never"

} // namespace plat
