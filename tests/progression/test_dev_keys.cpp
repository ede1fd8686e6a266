// The developer shortcuts: numbered screenshots, room jumps, restarting, ending the game, and
// the back key walking back through the select screens.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "screen_machine.hpp"
#include "shell/dev_keys.hpp"

using progression_test::ScreenMachine;

namespace {

// A game started for development: the shortcuts live on through every room.
void start_with_shortcuts(ScreenMachine& m, const std::string& room) {
    // Every room starts empty, so this object is the only instance the tests add. It is created
    // once, after start(), and then goes along through room changes.
    m.start(ScreenMachine::game_rooms(), room);
    m.world->create(m.world->registry().find("obj_temp_buttons_for_debug"), 0, 0);
}

TEST(DevKeys, JumpOnRelease) {
    struct Case {
        plat::Key key;
        const char* from;
        const char* to;
    };
    // In the last two rows `from` equals `to`: Back leads nowhere from the main menu or from
    // inside a level.
    const std::vector<Case> cases = {
        {plat::Key::M, "level_7", "rm_main_menu"},
        {plat::Key::Digit1, "rm_main_menu", "level_1"},
        {plat::Key::Digit2, "level_9", "level_2"},
        {plat::Key::Digit3, "rm_thank_you", "level_3"},
        {plat::Key::Digit4, "rm_level_select_screen_2", "level_4"},
        {plat::Key::Back, "rm_level_select_screen_4", "rm_level_select_screen_3"},
        {plat::Key::Back, "rm_level_select_screen_3", "rm_level_select_screen_2"},
        {plat::Key::Back, "rm_level_select_screen_2", "rm_level_select_screen_1"},
        {plat::Key::Back, "rm_level_select_screen_1", "rm_main_menu"},
        {plat::Key::Back, "rm_main_menu", "rm_main_menu"},
        {plat::Key::Back, "level_5", "level_5"},
    };
    for (const Case& c : cases) {
        ScreenMachine m;
        // A marker the jumps must not touch. Choosing levels 1 to 4 by their tiles would leave 8
        // to 11 here, so a jump that set the level the same way would show.
        m.globals.last_level = 20;
        start_with_shortcuts(m, c.from);
        m.step({.down = {c.key}});
        EXPECT_EQ(m.room_name(), c.from) << "nothing happens while the key is down";
        m.step({.up = {c.key}});
        EXPECT_EQ(m.room_name(), c.to) << plat::key_name(c.key) << " in " << c.from;
        EXPECT_EQ(m.globals.last_level, 20) << "jumping to a level leaves the chosen level alone";
        EXPECT_EQ(m.clicks(), 0);
        // The shortcuts come along into the new room.
        EXPECT_EQ(m.world->count(m.world->registry().find("obj_temp_buttons_for_debug")), 1);
    }
}

// The room name stays level_3 after a restart, so only the suffix in `entered` proves it. `ended`
// is checked between the two keys to show that R alone does not end the game.
TEST(DevKeys, RestartsTheRoomAndEndsTheGame) {
    ScreenMachine m;
    start_with_shortcuts(m, "level_3");
    m.key_tap(plat::Key::R);
    EXPECT_EQ(m.entered.back(), "level_3 (restart)");
    EXPECT_FALSE(m.system.ended);
    m.key_tap(plat::Key::E);
    EXPECT_TRUE(m.system.ended);
}

// Screenshots go under the current directory, which the whole process shares, so each test moves
// into its own temporary folder. TearDown moves back before the members, `work` among them, are
// destroyed.
class DevScreenshots : public ::testing::Test {
protected:
    void SetUp() override {
        old_dir = std::filesystem::current_path();
        std::filesystem::current_path(work.path());
    }
    void TearDown() override { std::filesystem::current_path(old_dir); }
    std::filesystem::path old_dir;
    testing_support::TempDir work;
};

TEST_F(DevScreenshots, NumberedFromOneIntoTheScreensFolder) {
    ScreenMachine m;
    start_with_shortcuts(m, "level_1");
    m.key_tap(plat::Key::S);
    // Held for a while: only the press takes a picture.
    m.step({.down = {plat::Key::S}});
    // step() without arguments sends no key change, so S stays down through these frames.
    for (int f = 0; f < 20; ++f) m.step();
    m.step({.up = {plat::Key::S}});
    const std::filesystem::path dir = std::filesystem::current_path() / "Screens";
    ASSERT_EQ(m.video.shots.size(), 2u);
    EXPECT_EQ(m.video.shots[0], (dir / "Screen_1.png").string());
    EXPECT_EQ(m.video.shots[1], (dir / "Screen_2.png").string());
    EXPECT_TRUE(std::filesystem::is_directory(dir)) << "the folder is made when missing";
}

// The recording video lists failed shots too, so both attempts are counted. The number advances
// with the attempt, not with its success.
TEST_F(DevScreenshots, APictureThatFailsStillUsesUpItsNumber) {
    ScreenMachine m;
    m.video.shots_work = false;
    start_with_shortcuts(m, "level_1");
    m.key_tap(plat::Key::S);
    m.video.shots_work = true;
    m.key_tap(plat::Key::S);
    ASSERT_EQ(m.video.shots.size(), 2u);
    EXPECT_EQ(std::filesystem::path(m.video.shots[1]).filename(), "Screen_2.png");
}

TEST_F(DevScreenshots, ANewInstanceCountsFromOneAgain) {
    ScreenMachine m;
    start_with_shortcuts(m, "level_1");
    m.key_tap(plat::Key::S);
    // The counter lives in the instance, so its replacement starts at 1 and the second shot
    // repeats the first one's name.
    m.world->destroy(*m.world->first(m.world->registry().find("obj_temp_buttons_for_debug")));
    m.world->create(m.world->registry().find("obj_temp_buttons_for_debug"), 0, 0);
    m.key_tap(plat::Key::S);
    ASSERT_EQ(m.video.shots.size(), 2u);
    EXPECT_EQ(std::filesystem::path(m.video.shots[1]).filename(), "Screen_1.png");
}

} // namespace
