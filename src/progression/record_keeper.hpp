// Keeps the player's records as levels are played: the app tells it of every room entered and
// every frame, and it counts the steps of the level under way, its deaths, and the campaign.
#pragma once

#include "engine/world.hpp"
#include "platform/ini_store.hpp"
#include "shell/globals.hpp"

namespace progression {

class RecordKeeper {
public:
    // `store` is records.ini's; it must outlive the keeper and the saves it posts.
    explicit RecordKeeper(plat::IniStore& store) : store_(store) {}

    // Reads the records into the globals; a file with nothing readable starts them empty, said once.
    void load(shell::Globals& g);
    void room_entered(eng::World& w, int index, bool restart);
    // Before each frame: a frame that runs the level (not held by the pause menu) counts; the
    // frame that enters it from another room does not, the frame that reaches the exit does.
    void frame_starting(eng::World& w);

private:
    void finish(eng::World& w);
    void leave(eng::World& w);
    void save(eng::World& w);

    plat::IniStore& store_;
};

} // namespace progression
