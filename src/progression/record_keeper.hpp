// Keeps the player's records as levels are played: the app tells it of every room entered and
// every frame, and it counts the steps of the level under way, its deaths, and the campaign. It
// also keeps the ghost of each level's best try and draws it, with the timer, over the level.
#pragma once

#include <vector>

#include "engine/world.hpp"
#include "platform/ini_store.hpp"
#include "shell/ghost.hpp"
#include "shell/globals.hpp"

namespace progression {

class RecordKeeper {
public:
    // `store` is records.ini's; it must outlive the keeper and the saves it posts. The ghosts
    // live in the same folder.
    explicit RecordKeeper(plat::IniStore& store) : store_(store) {}

    // Reads the records into the globals; a file with nothing readable starts them empty, said once.
    void load(shell::Globals& g);
    void room_entered(eng::World& w, int index, bool restart);
    // Before each frame: a frame that runs the level (not held by the pause menu) counts; the
    // frame that enters it from another room does not, the frame that reaches the exit does.
    void frame_starting(eng::World& w);
    // Drawing only: the ghost in the level, then the timer over it.
    void draw_in_world(eng::World& w) const;
    void draw_on_overlay(eng::World& w) const;

    const shell::Ghost& ghost() const { return ghost_; }
    std::size_t recorded_steps() const { return recording_.size(); }

private:
    void start_run(eng::World& w, int level);
    void finish(eng::World& w);
    void leave(eng::World& w);
    void save(eng::World& w);

    plat::IniStore& store_;
    shell::Ghost ghost_;                   // the best try of the level under way, as on disk
    std::vector<shell::GhostStep> recording_; // this try's steps
};

} // namespace progression
