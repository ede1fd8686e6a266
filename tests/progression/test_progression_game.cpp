// The whole game on the headless backend: the select screens as their maps lay them out, a
// locked preview, the completion screen, the thank-you note and the pause menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/game_harness.hpp"

using testing_support::GameHarness;

namespace {

// The rooms entered after start-up, with the frame each was entered in.
std::vector<std::pair<std::string, long>> rooms_entered(GameHarness& h) {
    // Leaving out the start-up room puts the room named in the harness options at index 0, so the
    // tests can take index 1 as the first change. Frames are kept because the tests measure the
    // gap between two entries.
    std::vector<std::pair<std::string, long>> out;
    for (const auto& e : h.events_of("room"))
        if (e["name"] != "rm_start_up") out.emplace_back(e["name"].get<std::string>(), e["frame"].get<long>());
    return out;
}

// A kind that is not in the dump counts as 0, so a misspelt name would pass a check for absence.
int count_of(GameHarness& h, const std::string& kind) {
    const nlohmann::json d = h.dump();
    return d["kinds"].value(kind, 0);
}

TEST(ProgressionGame, EachSelectScreenHoldsItsTilesAndArrows) {
    for (int s = 1; s <= 4; ++s) {
        GameHarness h({.room = "rm_level_select_screen_" + std::to_string(s)});
        h.run(3);
        // Six tiles to a screen: screen 2 holds 7 to 12. The last screen would run from 19 to 24
        // but ends at level 20.
        const int first = 6 * s - 5, last = s == 4 ? 20 : 6 * s;
        for (int n = 1; n <= 20; ++n)
            EXPECT_EQ(count_of(h, "obj_level_" + std::to_string(n)), n >= first && n <= last ? 1 : 0)
                << "screen " << s << " level " << n;
        EXPECT_EQ(count_of(h, "obj_button_back"), 1);
        EXPECT_EQ(count_of(h, "obj_button_next"), 1);
    }
}

TEST(ProgressionGame, ALockedLevelShowsItsPreviewForTwoSecondsAndReturns) {
    // A fresh save folder: start-up writes the first-run file, so level 7 is locked.
    GameHarness h({.room = "rm_level_select_screen_2", .script = "5 press 88 54\n6 release 88 54\n"});
    // Leaves room for the tap at frames 5 and 6, the 120 frames of the preview and the return.
    h.run(200);
    const auto rooms = rooms_entered(h);
    ASSERT_GE(rooms.size(), 3u);
    EXPECT_EQ(rooms[1].first, "level_7_locked");
    EXPECT_EQ(rooms[2].first, "rm_level_select_screen_2");
    EXPECT_EQ(rooms[2].second - rooms[1].second, 120);
    EXPECT_EQ(h.globals().last_level, 14);
}

TEST(ProgressionGame, ThePreviewHoldsNothingToSteer) {
    GameHarness h({.room = "level_7_locked"});
    h.run(10);
    EXPECT_EQ(count_of(h, "obj_box"), 0);
    EXPECT_EQ(count_of(h, "obj_virtual_buttons"), 0);
    EXPECT_EQ(count_of(h, "obj_DRAW_pause_sign"), 0);
    EXPECT_EQ(count_of(h, "obj_locked_text"), 1);
}

TEST(ProgressionGame, CompletionLeadsToTheScreenOfTheUnlockedLevelOrTheNote) {
    struct Case {
        int finished;
        const char* next;
    };
    // The screen is that of the level after the finished one, so finishing 6 opens level 7 on
    // screen 2. After level 20 there is no next level and the note follows.
    for (Case c : {Case{5, "rm_level_select_screen_1"}, Case{6, "rm_level_select_screen_2"},
                   Case{12, "rm_level_select_screen_3"}, Case{18, "rm_level_select_screen_4"}, Case{20, "rm_thank_you"}}) {
        GameHarness h({.room = "rm_level_transition"});
        // Set after construction but before the first frame; level 5 is stored as 12.
        h.globals().last_level = c.finished + 7;
        h.run(400);
        const auto rooms = rooms_entered(h);
        ASSERT_GE(rooms.size(), 2u) << "level " << c.finished;
        EXPECT_EQ(rooms[0].first, "rm_level_transition");
        EXPECT_EQ(rooms[1].first, c.next) << "level " << c.finished;
        EXPECT_EQ(rooms[1].second - rooms[0].second, 360) << "six seconds";
    }
}

TEST(ProgressionGame, TheNoteReturnsToTheMainMenuAfter23Seconds) {
    std::string script;
    // Taps come every 37 frames up to frame 1268, and the Back key is worked in once, after the
    // tap at 565 and before the one at 602. None of it may shorten or lengthen the note.
    for (int f = 10; f < 1300; f += 37) {
        script += std::to_string(f) + " press 240 135\n" + std::to_string(f + 1) + " release 240 135\n";
        if (f < 600 && f + 37 > 600) script += "600 down back\n601 up back\n"; // in frame order
    }
    GameHarness h({.room = "rm_thank_you", .script = script});
    h.run(1500);
    const auto rooms = rooms_entered(h);
    ASSERT_GE(rooms.size(), 2u);
    EXPECT_EQ(rooms[0].first, "rm_thank_you");
    EXPECT_EQ(rooms[1].first, "rm_main_menu");
    EXPECT_EQ(rooms[1].second - rooms[0].second, 23 * 60);
}

TEST(ProgressionGame, TheSystemSendingTheGameAwayPausesTheLevel) {
    // The event is due at frame 30, so 29 frames show the level still in play and two more carry
    // the run past it.
    GameHarness h({.room = "level_1", .script = "30 background\n"});
    h.run(29);
    EXPECT_EQ(count_of(h, "obj_pause_menu"), 0);
    EXPECT_EQ(count_of(h, "obj_box"), 1);
    h.run(2);
    EXPECT_EQ(count_of(h, "obj_pause_menu"), 1);
    EXPECT_EQ(count_of(h, "obj_box"), 0) << "the level is frozen behind the menu";
    EXPECT_EQ(count_of(h, "obj_display_manager"), 0) << "the managers stop too";
}

TEST(ProgressionGame, RestartFromThePauseMenuStartsTheLevelAfresh) {
    // The first tap opens the pause menu through its sign at 446, 19; the second lands on the
    // restart button.
    GameHarness h({.room = "level_1",
                   .script = "10 press 446 19\n11 release 446 19\n40 press 240 140\n41 release 240 140\n"});
    h.run(60);
    const auto rooms = rooms_entered(h);
    ASSERT_FALSE(rooms.empty());
    // Read from the raw events, because rooms_entered keeps names and frames but not the restart
    // mark.
    const auto restarts = h.events_of("room");
    ASSERT_TRUE(restarts.back().value("restart", false));
    EXPECT_EQ(restarts.back()["frame"], 42) << "one frame after the tap";
    EXPECT_EQ(count_of(h, "obj_pause_menu"), 0);
    EXPECT_EQ(count_of(h, "obj_box"), 1);
}

TEST(ProgressionGame, DeveloperKeysOnlyWithDev) {
    // The same Back press is played both ways: with dev it steps from screen 3 to screen 2,
    // without it the room stays.
    for (bool dev : {false, true}) {
        GameHarness h({.room = "rm_level_select_screen_3", .script = "5 down back\n6 up back\n", .dev = dev});
        h.run(10);
        EXPECT_EQ(h.world().room().name, dev ? "rm_level_select_screen_2" : "rm_level_select_screen_3") << dev;
    }
}

} // namespace
