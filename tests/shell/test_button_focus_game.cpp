// The whole game played without a pointer, on the headless backend: from the language choice
// through a level and its pause menu to the exit question, once on the keyboard and once on a
// pad; and a pointer player who never sees the focus.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/world.hpp"
#include "pause/pause_menu.hpp"
#include "shell/button_focus.hpp"
#include "support/game_harness.hpp"

using testing_support::GameHarness;

namespace {

// One press of a control on the keyboard, and the pad button that stands for it.
struct Press {
    long frame;
    const char* key;
    const char* pad;
    long held = 1; // frames until it is let go
};

enum class Device { Keyboard, Pad };

std::string script(const std::vector<Press>& presses, Device d) {
    std::string s;
    for (const Press& p : presses) {
        const std::string down = d == Device::Keyboard ? std::string(" down ") + p.key : std::string(" pad ") + p.pad + " down";
        const std::string up = d == Device::Keyboard ? std::string(" up ") + p.key : std::string(" pad ") + p.pad + " up";
        s += std::to_string(p.frame) + down + "\n" + std::to_string(p.frame + p.held) + up + "\n";
    }
    return s;
}

// Start, language, play, level 1, a walk, a pause left by RESUME, a pause left by EXIT, and the
// exit question answered yes. The two pauses take the pad's two back buttons.
const std::vector<Press> kRoundTrip = {
    {10, "down", "dpad_down"},    // shows the focus on ENGLISH
    {20, "enter", "a"},           // chooses it
    {90, "enter", "a"},           // the play button
    {200, "space", "a"},          // level 1
    {260, "right", "dpad_right", 40},
    {320, "back", "start"},       // pause
    {340, "down", "dpad_down"},   // RESTART
    {345, "up", "dpad_up"},       // RESUME
    {350, "enter", "a"},
    {380, "back", "b"},           // pause again
    {400, "down", "dpad_down"},
    {405, "down", "dpad_down"},   // EXIT
    {410, "enter", "a"},
    {450, "back", "b"},           // the exit question: the focus starts on NO
    {470, "up", "dpad_up"},       // YES
    {480, "enter", "a"},
};

std::optional<shell::FocusRect> focus_shown(GameHarness& h) {
    return shell::button_focus(h.world())->shown(h.world());
}

eng::Instance* box(GameHarness& h) { return h.world().first(h.world().registry().find("obj_box")); }

void play_round_trip(Device device) {
    GameHarness h({.script = script(kRoundTrip, device)});
    auto run_to = [&](long frame) { h.run(frame - h.game().world().frame()); };

    run_to(15);
    ASSERT_EQ(h.world().room().name, "rm_choose_lang");
    EXPECT_TRUE(focus_shown(h).has_value());
    run_to(25);
    ASSERT_EQ(h.world().room().name, "rm_main_menu");
    EXPECT_EQ(shell::lang_code(h.globals().lang), "ENG");
    run_to(150);
    ASSERT_EQ(h.world().room().name, "rm_level_select_screen_1");
    run_to(230);
    ASSERT_EQ(h.world().room().name, "level_1");
    ASSERT_NE(box(h), nullptr);
    const double start_x = box(h)->x;
    run_to(305);
    EXPECT_GT(box(h)->x, start_x + 20) << "the arrows walk the box";
    EXPECT_EQ(focus_shown(h), std::nullopt) << "and draw no focus on the pause sign";

    run_to(335);
    auto* menu = h.world().first<pausing::obj_pause_menu>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(box(h), nullptr) << "the box is switched off";
    EXPECT_EQ(focus_shown(h), menu->resume.focus_rect());
    run_to(344);
    EXPECT_EQ(focus_shown(h), menu->restart.focus_rect());
    run_to(349);
    EXPECT_EQ(focus_shown(h), menu->resume.focus_rect());
    run_to(360);
    EXPECT_EQ(h.world().first<pausing::obj_pause_menu>(), nullptr);
    ASSERT_NE(box(h), nullptr) << "RESUME woke the level";
    EXPECT_EQ(h.world().room().name, "level_1");

    run_to(395);
    menu = h.world().first<pausing::obj_pause_menu>();
    ASSERT_NE(menu, nullptr);
    run_to(409);
    EXPECT_EQ(focus_shown(h), menu->exit.focus_rect());
    run_to(420);
    ASSERT_EQ(h.world().room().name, "rm_main_menu");
    run_to(460);
    ASSERT_EQ(h.world().room().name, "rm_exit_game_question");
    run_to(490);
    EXPECT_EQ(h.events_of("end").size(), 1u) << "YES ended the game";

    int clicks = 0;
    for (const auto& e : h.events_of("sound")) clicks += e.value("name", "") == "snd_button_pressed";
    EXPECT_EQ(clicks, 6) << "every choice clicked as a tap does";
}

TEST(PlayWithoutAPointer, TheKeyboardAloneGoesFromTheLanguageChoiceToTheExitQuestion) {
    play_round_trip(Device::Keyboard);
}

TEST(PlayWithoutAPointer, APadAloneGoesTheSameWay) { play_round_trip(Device::Pad); }

TEST(PlayWithoutAPointer, APointerPlayerNeverSeesTheFocus) {
    // The same trip by taps: ENGLISH, play, level 1, the pause sign, RESUME.
    std::string s;
    auto tap = [&](long f, int x, int y) {
        s += std::to_string(f) + " press " + std::to_string(x) + " " + std::to_string(y) + "\n";
        s += std::to_string(f + 1) + " release " + std::to_string(x) + " " + std::to_string(y) + "\n";
    };
    tap(20, 240, 80);
    tap(90, 240, 169);
    tap(200, 88, 54);
    s += "260 down right\n300 up right\n";
    tap(320, 446, 19);
    tap(350, 240, 92);
    GameHarness h({.script = s});
    for (long f = 1; f <= 380; ++f) {
        h.run(1);
        ASSERT_EQ(focus_shown(h), std::nullopt) << "frame " << f << " in " << h.world().room().name;
    }
    EXPECT_EQ(h.world().room().name, "level_1");
    EXPECT_NE(box(h), nullptr);
}

TEST(PlayWithoutAPointer, AfterTheBoxDiesTheKeysDoNotReachThePauseSign) {
    GameHarness h({.room = "level_1", .script = "30 down down\n31 up down\n35 down enter\n36 up enter\n"
                                              "40 down enter\n41 up enter\n"});
    h.run(20);
    ASSERT_NE(box(h), nullptr);
    box(h)->destroy();
    h.run(30);
    EXPECT_EQ(h.world().first<pausing::obj_pause_menu>(), nullptr);
    EXPECT_EQ(focus_shown(h), std::nullopt);
}


TEST(PlayWithoutAPointer, ADirectionHeldFromTheLevelDoesNotWalkThePauseMenu) {
    // Down walks the box (down a ladder, say) and stays held through the pause, which Escape
    // opened with its focus on RESUME: only a fresh press walks the menu, so Enter much later
    // still chooses RESUME, not EXIT.
    GameHarness h({.room = "level_1", .script = "10 down down\n60 down back\n61 up back\n150 down enter\n151 up enter\n"
                                              "200 up down\n"});
    h.run(180);
    EXPECT_EQ(h.world().room().name, "level_1");
    EXPECT_EQ(h.world().first<pausing::obj_pause_menu>(), nullptr) << "RESUME was chosen";
    EXPECT_NE(box(h), nullptr);
}

} // namespace

namespace {

std::vector<std::string> rooms_entered(GameHarness& h) {
    std::vector<std::string> names;
    for (const auto& e : h.events_of("room")) names.push_back(e["name"]);
    return names;
}

} // namespace

TEST(PlayWithoutAPointer, ThePadsBThenAAnswersTheQuestionLikeEscapeThenEnter) {
    // The back key is a key: the question it opens takes the next Enter or A on its safe NO.
    for (Device d : {Device::Keyboard, Device::Pad}) {
        GameHarness h({.room = "rm_main_menu", .script = script({{30, "back", "b", 2}, {100, "enter", "a", 2}}, d)});
        h.run(90);
        ASSERT_EQ(h.world().room().name, "rm_exit_game_question");
        h.run(60);
        EXPECT_EQ(h.world().room().name, "rm_main_menu") << (d == Device::Pad ? "pad" : "keyboard");
    }
}

TEST(PlayWithoutAPointer, AnEnterWhileTheScreenDarkensActsOnceOnTheNextScreen) {
    // ENGLISH, then play; two more Enters while the menu darkens choose the first level once.
    GameHarness h({.script = script({{20, "enter", "a"}, {30, "enter", "a"}, {40, "enter", "a"}, {50, "enter", "a"},
                                     {55, "enter", "a"}},
                                    Device::Keyboard)});
    h.run(120);
    EXPECT_EQ(h.world().room().name, "level_1");
    const std::vector<std::string> want = {"rm_start_up", "rm_choose_lang", "rm_main_menu", "rm_level_select_screen_1",
                                           "level_1"};
    EXPECT_EQ(rooms_entered(h), want);
}

TEST(PlayWithoutAPointer, LeavingTheOptionsFromThePauseGivesTheFocusBackToTheOptionsControl) {
    // Pause, down to EXIT and on to the options control in the corner, open it, close it.
    GameHarness h({.room = "level_1", .script = script({{30, "back", "b"}, {50, "down", "dpad_down"},
                                                        {55, "down", "dpad_down"}, {60, "down", "dpad_down"},
                                                        {70, "enter", "a"}, {100, "back", "b"}},
                                                       Device::Keyboard)});
    h.run(65);
    const std::optional<shell::FocusRect> options = focus_shown(h);
    ASSERT_TRUE(options.has_value());
    EXPECT_GT(options->left, 400) << "the control in the corner";
    h.run(20);
    ASSERT_NE(h.world().first(h.world().registry().find("obj_options_panel")), nullptr);
    h.run(40);
    ASSERT_EQ(h.world().first(h.world().registry().find("obj_options_panel")), nullptr);
    EXPECT_EQ(focus_shown(h), options);
}

TEST(PlayWithoutAPointer, AfterALevelTheSelectScreenStartsOnTheLevelItOpened) {
    // Level 1 played through by its replay opens level 2: the first Enter on the select screen
    // shows the focus there, the second plays it.
    std::ifstream replay(std::filesystem::path(MORBRINDLE_TEST_FIXTURES).parent_path() / "replays" / "level_1.txt");
    std::stringstream s;
    s << replay.rdbuf() << script({{1600, "enter", "a"}, {1610, "enter", "a"}}, Device::Keyboard);
    GameHarness h({.room = "level_1", .script = s.str()});
    h.run(1590);
    ASSERT_EQ(h.world().room().name, "rm_level_select_screen_1");
    h.run(60);
    EXPECT_EQ(h.world().room().name, "level_2");
}
