// The options panel as a player uses it: opened from the main menu's side control and from the
// pause menu, a control chosen and a key pressed, Escape to cancel, the back key to leave.
#include <gtest/gtest.h>

#include <string>

#include "support/game_harness.hpp"
#include "support/run_game.hpp"

using testing_support::GameHarness;

namespace {

// Where the panel's pieces stand on the overlay.
constexpr const char* kOpenFromMainMenu = "20 press 440 225\n21 release 440 225\n";
// Positions are kept as the text "x y", ready to be pasted into a script line.
constexpr const char* kJumpKeyCell = "350 106";
constexpr const char* kMusicDown = "140 56";

// Presses on the given frame and releases on the next. Each line ends in a newline, so results can
// be joined, and the next tap needs a frame at least two later.
std::string tap(int frame, const std::string& at) {
    return std::to_string(frame) + " press " + at + "\n" + std::to_string(frame + 1) + " release " + at + "\n";
}

// A kind absent from the dump counts as 0, which reads as closed. Two panels at once would not
// pass as open either.
bool panel_open(GameHarness& h) { return h.dump()["kinds"].value("obj_options_panel", 0) == 1; }

TEST(OptionsPanel, AChosenControlTakesTheNextKeyAndTheBackKeyLeavesWithItSaved) {
    GameHarness h({.room = "rm_main_menu",
                   .script = std::string(kOpenFromMainMenu) + tap(30, kJumpKeyCell) +
                             "40 keydown w\n41 keyup w\n50 keydown escape\n51 keyup escape\n"});
    // Stops between the new key on frame 40 and Escape on frame 50, to look at the binding while
    // the panel is still open.
    h.run(45);
    EXPECT_TRUE(panel_open(h));
    // The whole list is compared, so the new key must have replaced the old one and not joined it.
    EXPECT_EQ(h.dump()["options"]["controls"]["jump"]["keys"], nlohmann::json::array({"w"}));
    h.run(15);
    EXPECT_FALSE(panel_open(h)) << "the back key left the panel";
    EXPECT_EQ(h.world().room().name, "rm_main_menu") << "and did not also ask to quit";
    EXPECT_EQ(h.dump()["kinds"].value("obj_exit_game_question_trigger", 0), 1);
    const std::string file = testing_support::read_text(h.save_dir() / "options.ini");
    // 119 is the character code of w, the form in which the file keeps the key.
    EXPECT_NE(file.find("jump_key1=119"), std::string::npos) << file;
}

TEST(OptionsPanel, EscapeWhileWaitingCancelsAndKeepsThePanelOpen) {
    // The same Escape that leaves the panel in the test above comes here while the jump cell still
    // waits for a key, and is used up by the cancelling.
    GameHarness h({.room = "rm_main_menu",
                   .script = std::string(kOpenFromMainMenu) + tap(30, kJumpKeyCell) + "40 keydown escape\n41 keyup escape\n"});
    h.run(60);
    EXPECT_TRUE(panel_open(h));
    EXPECT_EQ(h.dump()["options"]["controls"]["jump"]["keys"], nlohmann::json::array({"up"}));
}

TEST(OptionsPanel, TheLoudnessStepsByTenAndReachesTheSoundAtOnce) {
    std::string script = kOpenFromMainMenu;
    // Seven taps four frames apart, from frame 30 to frame 54, so each is released before the next
    // begins and all are over by frame 70.
    for (int i = 0; i < 7; ++i) script += tap(30 + 4 * i, kMusicDown);
    GameHarness h({.room = "rm_main_menu", .script = script});
    h.run(70);
    const nlohmann::json j = h.dump();
    // Seven steps of ten down to 30, which means that the loudness began at 100.
    EXPECT_EQ(j["options"]["music"], 30);
    EXPECT_EQ(j["audio"]["music_volume"], 30);
}

TEST(OptionsPanel, FromThePauseMenuItLeavesThePauseMenuAsItWas) {
    // The back key is used twice with different results: on frame 20 it opens the pause menu, and
    // on frame 60 it closes only the panel lying over it.
    GameHarness h({.room = "level_1",
                   .script = "20 down back\n21 up back\n" + tap(40, "440 235") + "60 down back\n61 up back\n"});
    h.run(50);
    EXPECT_TRUE(panel_open(h));
    h.run(20);
    const nlohmann::json j = h.dump({"obj_pause_menu"});
    EXPECT_FALSE(panel_open(h));
    ASSERT_EQ(j["instances"].size(), 1u) << "the pause menu is still open";
    EXPECT_TRUE(j["instances"][0]["active"]) << "and awake";
    EXPECT_EQ(j["kinds"].value("obj_box", 0), 0) << "the level stays frozen behind it";
}

} // namespace
