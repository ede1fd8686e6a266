// The game's global state: one record for the whole run, shared by every kind.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/world.hpp"
#include "platform/player_options.hpp"
#include "shell/lang.hpp"
#include "shell/records.hpp"
#include "shell/text.hpp"

namespace shell {

struct Globals : eng::World::UserState {
    Lang lang = nullptr; // none while no language is chosen
    int last_level = 8;    // room index of the level last chosen on a select screen
    int opened_level = 0;  // the level that finishing it opened, 0 when it opened none
    int sound = 1;         // 1 on, 0 off; kept in the player's options
    double life = 1;       // the box's lives
    double HEALTH_IN_WATER = 10; // the box's breath, 10 full
    bool dev = false;      // started with --dev: developer shortcuts are placed
    Pen pen;               // the current font, colour, opacity and alignment for text
    Records records;       // as records.ini gave them at start-up, and as improved since
    LevelRun run;          // the level under way
    FinishedRun last_finish; // the last level finished, for the completion screen
    plat::PlayerOptions options; // as options.ini gave them at start-up, and as changed since
    // Puts `options` in force (controls, loudness, fullscreen) and saves them; set by the app.
    std::function<void()> options_changed;
};

inline Globals& globals(eng::World& w) { return w.user<Globals>(); }


} // namespace shell
