// The player's records, kept in records.ini beside the settings file (whose keys stay as they
// are) and saved the same safe way:
//
//     [level_N]   best_frames = the fastest finishing try, in frames at 60 a second
//                 fewest_deaths = the fewest deaths in a run that finished the level
//                 deaths = deaths in all, finished = times finished
//     [campaign]  best_frames = levels 1 to 20 in one go, restarts included
//     [level_N_assisted], [campaign_assisted]: the same for tries made with an assist on
//
// A record only ever improves: a key that cannot be read counts as no record.
#pragma once

#include <array>
#include <string>

#include "platform/ini_store.hpp"
#include "rooms/room_order.hpp"

namespace shell {

inline constexpr const char* kRecordsFile = "records.ini";

struct LevelRecord {
    long best_frames = 0;  // 0: never finished
    int fewest_deaths = -1; // -1: never finished
    long deaths = 0;
    long finished = 0;

    friend bool operator==(const LevelRecord&, const LevelRecord&) = default;
};

struct Records {
    std::array<LevelRecord, rooms::kLevelCount> levels{};
    long campaign_frames = 0; // 0: never played through
    // Tries made with an assist (a slower game, endless breath, invincibility) on.
    std::array<LevelRecord, rooms::kLevelCount> assisted_levels{};
    long assisted_campaign_frames = 0;

    LevelRecord& level(int n, bool assisted = false) {
        return (assisted ? assisted_levels : levels)[static_cast<std::size_t>(n - 1)];
    }
    const LevelRecord& level(int n, bool assisted = false) const {
        return (assisted ? assisted_levels : levels)[static_cast<std::size_t>(n - 1)];
    }
    long& campaign(bool assisted) { return assisted ? assisted_campaign_frames : campaign_frames; }
    friend bool operator==(const Records&, const Records&) = default;
};

// What one finished run made of the records.
struct FinishedRun {
    int level = 0; // 0: no level finished yet this game
    long frames = 0;
    int deaths = 0;
    bool best_time = false;   // faster than every earlier finish
    bool fewest_deaths = false;
    bool campaign_best = false; // it ended a campaign faster than ever
    long campaign_frames = 0;   // the campaign's time, when it ended one
    bool assisted = false;      // made with an assist on: its records are the assisted ones
};

// The level being played now, counted by simulation steps while the level runs (not while
// the pause menu holds it), and the campaign under way, if the player started one at level 1
// and has finished every level since in order.
struct LevelRun {
    int level = 0;            // 0: not in a level
    long frames = 0;          // of this try, since the level started or last restarted
    int deaths = 0;           // since the level was entered
    bool campaign = false;    // this run is part of a campaign
    long campaign_frames = 0; // every level's steps so far, restarts included
    bool assisted = false;    // an assist was on in some step of the level (or of the campaign)
};

// Adds a finish to the records and tells what improved.
FinishedRun add_finish(Records& r, int level, long frames, int deaths, bool assisted = false);
bool add_campaign(Records& r, long frames, bool assisted = false);

struct LoadedRecords {
    Records records;
    bool unreadable = false; // the file is there, but not one record in it could be read
};
LoadedRecords load_records(plat::IniStore& store);
// False when the save failed (the old file stays whole).
bool save_records(plat::IniStore& store, const Records& r);

// m:ss.cc from frames at 60 a second, the hundredths rounded down: 754 frames is "0:12.56".
std::string format_frames(long frames);

} // namespace shell
