#include "progression/record_keeper.hpp"

#include <iostream>

#include "platform/save_queue.hpp"
#include "rooms/room_order.hpp"
#include "world/queries.hpp"
#include "world/stones.hpp"

namespace progression {

namespace {

constexpr const char* kCompletionRoom = "rm_level_transition";

bool is_room(const eng::World& w, int index, const char* name) {
    return index >= 0 && static_cast<std::size_t>(index) < w.rooms().size() &&
           w.rooms()[static_cast<std::size_t>(index)].name == name;
}

} // namespace

void RecordKeeper::load(shell::Globals& g) {
    const shell::LoadedRecords loaded = shell::load_records(store_);
    if (loaded.unreadable)
        std::cerr << "morbrindle: " << store_.path().string()
                  << " holds no records the game can read; starting them afresh\n";
    g.records = loaded.records;
}

void RecordKeeper::room_entered(eng::World& w, int index, bool restart) {
    shell::LevelRun& run = shell::globals(w).run;
    const int level = rooms::level_of_room_index(index);
    if (level > 0 && restart && run.level == level) {
        // Deaths and restarts keep the run going; the time of a try starts again.
        run.frames = 0;
        return;
    }
    if (run.level > 0 && level == 0 && is_room(w, index, kCompletionRoom)) finish(w);
    else if (run.level > 0) leave(w);
    if (level == 0) return;
    // A campaign starts at level 1 and goes on while each level entered is the one after the
    // last one finished.
    const bool goes_on = run.campaign && level == shell::globals(w).last_finish.level + 1;
    const long campaign_frames = goes_on ? run.campaign_frames : 0;
    run = shell::LevelRun{level, 0, 0, level == 1 || goes_on, campaign_frames};
}

void RecordKeeper::frame_starting(eng::World& w) {
    shell::LevelRun& run = shell::globals(w).run;
    if (run.level == 0 || rooms::level_of_room_index(w.room_index()) != run.level) return;
    if (!world::first_of<world::obj_collectables_HUD>(w)) return; // held by the pause menu
    ++run.frames;
    if (run.campaign) ++run.campaign_frames;
}

void RecordKeeper::finish(eng::World& w) {
    shell::Globals& g = shell::globals(w);
    shell::LevelRun run = g.run;
    g.records.level(run.level).deaths += run.deaths;
    g.last_finish = shell::add_finish(g.records, run.level, run.frames, run.deaths);
    if (run.campaign && run.level == rooms::kLevelCount) {
        g.last_finish.campaign_frames = run.campaign_frames;
        g.last_finish.campaign_best = shell::add_campaign(g.records, run.campaign_frames);
        run.campaign = false;
    }
    // The campaign waits, between levels, for the next one.
    g.run = shell::LevelRun{0, 0, 0, run.campaign, run.campaign_frames};
    save(w);
}

void RecordKeeper::leave(eng::World& w) {
    shell::Globals& g = shell::globals(w);
    const int deaths = g.run.deaths;
    g.records.level(g.run.level).deaths += deaths;
    g.run = shell::LevelRun{};
    if (deaths > 0) save(w);
}

void RecordKeeper::save(eng::World& w) {
    const shell::Records records = shell::globals(w).records;
    plat::IniStore& store = store_;
    auto write = [&store, records] {
        if (!shell::save_records(store, records))
            std::cerr << "morbrindle: could not save " << store.path().string() << "\n";
    };
    if (plat::SaveQueue* q = w.services().saves) q->post(write);
    else write();
}

} // namespace progression
