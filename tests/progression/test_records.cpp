// The player's records: what a finish does to them, how records.ini keeps them, and how the
// game counts a level's time and deaths as it is played.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

#include "box/box.hpp"
#include "platform/ini_store.hpp"
#include "shell/ghost.hpp"
#include "shell/records.hpp"
#include "support/game_harness.hpp"
#include "support/run_game.hpp"

using testing_support::GameHarness;
using testing_support::TempDir;

namespace {

// Checks the record bookkeeping at two levels. The first tests call the shell functions directly
// with made-up finishes, damaged files and ghost bytes. The later ones play whole levels through
// GameHarness, feeding a stored replay as input, and then compare the game's globals or dump with
// what landed in the save folder. Several tests hand one TempDir to successive harnesses, so a
// later run starts from the files an earlier run or the test itself left there.
const std::filesystem::path kReplays = std::filesystem::path(MORBRINDLE_TEST_FIXTURES).parent_path() / "replays";

std::string replay(int level) { return testing_support::read_text(kReplays / ("level_" + std::to_string(level) + ".txt")); }

// Binary mode keeps newlines and odd bytes exactly as given. The temporary stream closes at the
// end of the statement, so the text is on disk before a test reads it back.
void write_file(const std::filesystem::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

// Opens a new store on each call, so the result comes from the file rather than from the store or
// game that wrote it. The flag is filled in only when the caller passes a pointer.
shell::Records load_from(const std::filesystem::path& dir, bool* unreadable = nullptr) {
    plat::IniStore store(dir, shell::kRecordsFile);
    const shell::LoadedRecords loaded = shell::load_records(store);
    if (unreadable) *unreadable = loaded.unreadable;
    return loaded.records;
}

} // namespace

TEST(Records, FramesReadAsMinutesSecondsAndHundredths) {
    // Hundredths are cut off, not rounded: 59 frames are 98.33 hundredths and read 0.98, and 754
    // frames are 12.566 seconds and read 12.56. A negative count reads as zero.
    const std::pair<long, const char*> cases[] = {{0, "0:00.00"},    {1, "0:00.01"},     {59, "0:00.98"},
                                                  {60, "0:01.00"},   {754, "0:12.56"},   {3599, "0:59.98"},
                                                  {3600, "1:00.00"}, {216000, "60:00.00"}, {-5, "0:00.00"}};
    for (const auto& [frames, text] : cases) EXPECT_EQ(shell::format_frames(frames), text) << frames;
}

TEST(Records, AFinishOnlyEverImprovesARecord) {
    shell::Records r;
    struct Finish {
        long frames;
        int deaths;
        bool best_time, fewest_deaths;
    };
    // Time and deaths are judged separately: 1200 frames with 1 death improves only the deaths,
    // 900 with 3 only the time. The last finish equals both bests, and a tie is no improvement,
    // though it still counts as a finish.
    for (Finish f : {Finish{1000, 2, true, true}, Finish{1200, 1, false, true}, Finish{900, 3, true, false},
                     Finish{900, 1, false, false}}) {
        const shell::FinishedRun run = shell::add_finish(r, 4, f.frames, f.deaths);
        EXPECT_EQ(run.best_time, f.best_time) << f.frames;
        EXPECT_EQ(run.fewest_deaths, f.fewest_deaths) << f.frames;
    }
    EXPECT_EQ(r.level(4).best_frames, 900);
    EXPECT_EQ(r.level(4).fewest_deaths, 1);
    EXPECT_EQ(r.level(4).finished, 4);
    EXPECT_EQ(r.level(3), shell::LevelRecord{});
    EXPECT_TRUE(shell::add_campaign(r, 50000));
    EXPECT_FALSE(shell::add_campaign(r, 60000));
    EXPECT_EQ(r.campaign_frames, 50000);
}

TEST(Records, TheFileKeepsEveryRecordAndADamagedKeyCostsOnlyItself) {
    TempDir dir;
    shell::Records r;
    shell::add_finish(r, 1, 1184, 0);
    shell::add_finish(r, 20, 9000, 7);
    // The running total of deaths is separate from the fewest deaths in a finish, so it gets a
    // different number here to show the two are not mixed up in the file.
    r.level(20).deaths = 31;
    r.campaign_frames = 123456;
    plat::IniStore store(dir.path(), shell::kRecordsFile);
    ASSERT_TRUE(shell::save_records(store, r));
    EXPECT_EQ(load_from(dir.path()), r);

    write_file(dir.path() / shell::kRecordsFile,
               "[level_2]\nbest_frames=abc\nfewest_deaths=3\ndeaths=-4\nfinished=2.5\n[level_3]\nbest_frames=700\n");
    // Starts as true so that the check below proves the load cleared it.
    bool unreadable = true;
    const shell::Records damaged = load_from(dir.path(), &unreadable);
    EXPECT_FALSE(unreadable);
    EXPECT_EQ(damaged.level(2).best_frames, 0);
    EXPECT_EQ(damaged.level(2).fewest_deaths, 3);
    EXPECT_EQ(damaged.level(2).deaths, 0);
    EXPECT_EQ(damaged.level(3).best_frames, 700);
    EXPECT_EQ(damaged.level(3).finished, 1) << "a best time is a finish";

    // A file that yields no record at all is reported as unreadable, even when it is well formed
    // and merely holds a best time of 0.
    for (const char* garbage : {"nothing to read here\n", "[level_1]\nbest_frames=0\n", "\x01\x02\x03\xff"}) {
        write_file(dir.path() / shell::kRecordsFile, garbage);
        EXPECT_EQ(load_from(dir.path(), &unreadable), shell::Records{}) << garbage;
        EXPECT_TRUE(unreadable) << garbage;
    }
}

TEST(RecordsGame, FinishingALevelKeepsItsTimeAndOnlyAFasterTryBeatsIt) {
    TempDir dir;
    long first = 0;
    {
        GameHarness h({.room = "level_1", .script = replay(1)}, dir.path());
        h.run(1300);
        const nlohmann::json rec = h.dump()["records"];
        first = rec["levels"]["1"]["best_frames"];
        EXPECT_GT(first, 1000);
        EXPECT_EQ(rec["levels"]["1"]["finished"], 1);
        EXPECT_EQ(rec["last_finish"]["level"], 1);
        EXPECT_TRUE(rec["last_finish"]["best_time"]);
    }
    EXPECT_EQ(load_from(dir.path()).level(1).best_frames, first);

    // A slower record on disk: the same route beats it; a faster one stays.
    for (long stored : {first + 100, first - 100}) {
        write_file(dir.path() / shell::kRecordsFile,
                   "[level_1]\nbest_frames=" + std::to_string(stored) + "\nfewest_deaths=0\nfinished=3\n");
        GameHarness h({.room = "level_1", .script = replay(1)}, dir.path());
        h.run(1300);
        const shell::LevelRecord kept = load_from(dir.path()).level(1);
        EXPECT_EQ(kept.best_frames, std::min(stored, first));
        EXPECT_EQ(kept.finished, 4);
        EXPECT_EQ(h.globals().last_finish.best_time, stored > first);
    }
}

TEST(RecordsGame, DeathsCountAndTheTryStartsAgainWhilePausedFramesDoNotCount) {
    GameHarness h({.room = "level_1", .script = "100 down back\n102 up back\n400 down back\n402 up back\n"});
    h.run(200);
    // A copy, so it keeps the values from the middle of the pause while the game runs on.
    const shell::LevelRun paused = h.globals().run;
    EXPECT_EQ(paused.level, 1);
    EXPECT_LE(paused.frames, 102) << "the pause menu holds the clock";
    h.run(250);
    ASSERT_NE(h.world().first<box::obj_box>(), nullptr);
    const long before_death = h.globals().run.frames;
    // Play resumes near frame 400, so by frame 450 the clock holds roughly the 100 frames before
    // the pause and the 50 after it.
    EXPECT_GT(before_death, 120);
    box::obj_box* b = h.world().first<box::obj_box>();
    b->hurt(*b); // one life: the first hurt breaks it
    h.run(200);
    EXPECT_EQ(h.globals().run.deaths, 1);
    // Had the clock run on through the death, 200 more frames would have put it above the earlier
    // value.
    EXPECT_LT(h.globals().run.frames, before_death) << "a death starts the try's time again";
}

TEST(RecordsGame, TheLastLevelEndsACampaignWithItsWholeTime) {
    GameHarness h({.room = "level_20", .script = replay(20)});
    h.run(1); // the level is entered at the end of the first frame
    ASSERT_EQ(h.globals().run.level, 20);
    // The harness starts straight in level 20, so the campaign flag and the time of the earlier
    // levels are set by hand, once the level's run exists.
    h.globals().run.campaign = true;
    h.globals().run.campaign_frames = 50000;
    h.run(3300);
    const shell::FinishedRun& f = h.globals().last_finish;
    ASSERT_EQ(f.level, 20) << "the replay finishes the level";
    EXPECT_EQ(f.campaign_frames, 50000 + f.frames);
    EXPECT_TRUE(f.campaign_best);
    EXPECT_EQ(h.globals().records.campaign_frames, f.campaign_frames);
}

TEST(Ghost, TheFileKeepsEveryStepAndRefusesWhatIsNotAGhost) {
    // Positions are rounded to whole numbers and held to the signed 16-bit range, the third value
    // is capped at 127, and a NaN becomes 0. A negative last argument sets the flag.
    const std::vector<shell::GhostStep> steps = {shell::ghost_step(12.4, -3.6, 2, 1), shell::ghost_step(40000, -40000, 300, -1),
                                                 shell::ghost_step(0, 0, std::nan(""), -1)};
    EXPECT_EQ(steps[0], (shell::GhostStep{12, -4, 2, false}));
    EXPECT_EQ(steps[1], (shell::GhostStep{32767, -32768, 127, true}));
    EXPECT_EQ(steps[2], (shell::GhostStep{0, 0, 0, true}));
    const std::string bytes = shell::encode_ghost(steps);
    // A four-byte tag, then five bytes for each step.
    EXPECT_EQ(bytes.size(), 4 + 3 * 5u);
    EXPECT_EQ(shell::decode_ghost(bytes), steps);
    // In order: empty, cut off inside the second step, a different tag, and a right tag followed
    // by a single stray byte.
    for (const std::string& bad : {std::string(), bytes.substr(0, 10), "MBG2" + bytes.substr(4), std::string("MBG1\x01", 5)})
        EXPECT_TRUE(shell::decode_ghost(bad).empty()) << bad.size();
}

TEST(RecordsGame, ABestTryLeavesAGhostThatDrawsWithoutChangingTheGame) {
    TempDir dir;
    {
        GameHarness h({.room = "level_1", .script = replay(1)}, dir.path());
        h.run(1300);
    }
    const std::filesystem::path file = dir.path() / "ghost_1.bin";
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_LE(std::filesystem::file_size(file), 30u * 1024);
    const long best = load_from(dir.path()).level(1).best_frames;
    // One step is kept for each frame of the best time.
    EXPECT_EQ(shell::load_ghost(dir.path(), 1).steps.size(), static_cast<std::size_t>(best));

    // The same try with the ghost shown and hidden: only what says so differs.
    std::vector<nlohmann::json> states;
    for (const char* shown : {"1", "0"}) {
        write_file(dir.path() / "options.ini", std::string("[play]\nghost=") + shown + "\n");
        GameHarness h({.room = "level_1", .script = replay(1)}, dir.path());
        // Stops well before the replay's finish, so both passes load the same ghost and neither
        // sets a new record.
        h.run(600);
        nlohmann::json d = h.dump({"obj_box", "obj_stone"});
        EXPECT_EQ(d["ghost"]["level"], 1);
        EXPECT_EQ(d["ghost"]["steps"], best);
        // The ghost's own entry and its option are taken out; everything else, boxes and stones
        // included, must match.
        d.erase("ghost");
        d["options"].erase("ghost");
        states.push_back(d);
    }
    EXPECT_EQ(states[0], states[1]);
}

TEST(RecordsGame, AnAssistedTryIsKeptApartAndLeavesNoGhost) {
    TempDir dir;
    write_file(dir.path() / "options.ini", "[play]\ninvincible=1\nbreath=1\nspeed=50\n");
    GameHarness h({.room = "level_1", .script = replay(1)}, dir.path());
    h.run(40);
    box::obj_box* b = h.world().first<box::obj_box>();
    ASSERT_NE(b, nullptr);
    b->hurt(*b);
    h.run(5);
    EXPECT_NE(h.world().first<box::obj_box>(), nullptr) << "nothing breaks an invincible box";
    // Brings the total to 1300 frames, as in the unassisted runs. The script still fits at half
    // speed because run counts steps, not seconds.
    h.run(1255);
    const shell::Records r = load_from(dir.path());
    EXPECT_EQ(r.level(1, true).fewest_deaths, 0);
    // The ordinary record stays at 0, meaning no best time, while the assisted one holds the
    // finish.
    EXPECT_EQ(r.level(1).best_frames, 0);
    EXPECT_GT(r.level(1, true).best_frames, 0);
    EXPECT_TRUE(h.globals().last_finish.assisted);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "ghost_1.bin"));
    EXPECT_DOUBLE_EQ(h.game().step_seconds(), 1.0 / 30) << "half speed: 30 steps a second";
}
