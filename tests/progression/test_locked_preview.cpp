// The locked twin rooms: how they are built from their levels, the darkening and the sign, and
// the way back to the screen the player came from.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/subsystems.hpp"
#include "progression/locked_preview.hpp"
#include "rooms/level_rooms.hpp"
#include "screen_machine.hpp"
#include "support/placed.hpp"

using progression_test::ScreenMachine;
using testing_support::placed;

namespace {

// Every kind of the game: the previews leave out kinds by their traits.
const eng::KindRegistry& game_kinds() {
    // Built on the first call and shared by every later one, so registration runs once; the
    // returned reference stays valid until the program ends.
    static const eng::KindRegistry kinds = [] {
        eng::KindRegistry k;
        app::register_all_kinds(k);
        return k;
    }();
    return kinds;
}

// Keeps the order of placement, so comparing the result checks the order of a room's instances as
// well as their kinds.
std::vector<std::string> kinds_in(const eng::RoomDef& r) {
    std::vector<std::string> out;
    for (const eng::PlacedInstance& p : r.instances) out.push_back(p.kind);
    return out;
}

// A level as its map builds it: ground, a hazard with its own speed, the box, its touch keys.
void lay_out_level(eng::RoomDef& level) {
    level.width = 480;
    level.height = 900;
    level.fps = 60;
    level.background_color = 0x102030;
    level.backgrounds = {eng::Background{.sprite = "sp_bg_level_sky"}};
    level.instances.push_back(placed("obj_ground_collision", 0, 880));
    eng::PlacedInstance hazard = placed("obj_spike", 100, 400);
    eng::PropertyValue half;
    half.number = 0.5;
    hazard.properties.push_back({"v_speed", half});
    level.instances.push_back(hazard);
    eng::PlacedInstance box = placed("obj_box", 40, 860);
    // A mirrored box with a speed of its own separates two things in the twin: the facing has to
    // carry over, the setting has to go.
    box.xscale = -1;
    box.properties.push_back({"hspeed", half});
    level.instances.push_back(box);
    level.instances.push_back(placed("obj_virtual_buttons", 0, 0));
    level.entry_code = [](eng::World&) {};
}

TEST(LockedTwins, TakeTheirLevelsRoomWithAStillBoxAndTheLockedSign) {
    std::vector<eng::RoomDef> rooms = ScreenMachine::game_rooms();
    // The levels are filled before finish_level_rooms runs, because that call makes the twins from
    // what their levels hold at that moment.
    for (int n = 1; n <= 20; ++n) lay_out_level(ScreenMachine::room(rooms, "level_" + std::to_string(n)));
    rooms::finish_level_rooms(rooms, game_kinds());

    for (int n = 2; n <= 20; ++n) {
        const eng::RoomDef& twin = ScreenMachine::room(rooms, "level_" + std::to_string(n) + "_locked");
        EXPECT_EQ(kinds_in(twin), (std::vector<std::string>{"obj_ground_collision", "obj_spike", "obj_locked_level_box",
                                                            "obj_locked_text"}))
            << twin.name;
        EXPECT_DOUBLE_EQ(twin.height, 900);
        EXPECT_EQ(twin.background_color, 0x102030u);
        ASSERT_EQ(twin.backgrounds.size(), 1u);
        EXPECT_EQ(twin.name, "level_" + std::to_string(n) + "_locked");
        // Only the previews of levels 10, 11, 12 and 20 slow their hazards as the level does;
        // the stand-in keeps the box's spot and facing, not its settings.
        const bool slowed = n == 10 || n == 11 || n == 12 || n == 20;
        // Ends the test on a wrong count, since the check after it reads the first property and
        // there may be none.
        ASSERT_EQ(twin.instances[1].properties.size(), slowed ? 1u : 0u) << twin.name;
        if (slowed) {
            EXPECT_EQ(twin.instances[1].properties[0].first, "v_speed");
        }
        const eng::PlacedInstance& stand_in = twin.instances[2];
        EXPECT_DOUBLE_EQ(stand_in.x, 40);
        EXPECT_DOUBLE_EQ(stand_in.y, 860);
        EXPECT_DOUBLE_EQ(stand_in.xscale, -1);
        EXPECT_TRUE(stand_in.properties.empty());
    }
}

TEST(LockedTwins, OnlyThePreviewsOfLevels10To12And20SlowTheirHazardsLikeTheLevel) {
    std::vector<eng::RoomDef> rooms = ScreenMachine::game_rooms();
    eng::PropertyValue slow, still;
    slow.number = 0.4;
    still.number = 0;
    for (int n = 2; n <= 20; ++n) {
        eng::PlacedInstance blade = placed("obj_blade_4_VERTICAL", 200, 300);
        // Two settings for motion and one for animation, because a preview treats them
        // differently: that of level 9 keeps just image_speed, that of level 10 keeps all three.
        // The zero in image_speed still counts as a setting.
        blade.properties = {{"v_speed", slow}, {"move_speed", slow}, {"image_speed", still}};
        ScreenMachine::room(rooms, "level_" + std::to_string(n)).instances.push_back(blade);
    }
    rooms::finish_level_rooms(rooms, game_kinds());

    auto settings_of = [&](const std::string& room) {
        std::vector<std::string> names;
        for (const eng::PlacedInstance& p : ScreenMachine::room(rooms, room).instances)
            if (p.kind == "obj_blade_4_VERTICAL")
                for (const auto& setting : p.properties) names.push_back(setting.first);
        return names;
    };
    const std::vector<std::string> all = {"v_speed", "move_speed", "image_speed"};
    for (int n = 2; n <= 20; ++n) {
        const std::string level = "level_" + std::to_string(n);
        const bool slowed = n == 10 || n == 11 || n == 12 || n == 20;
        // Shows that making the twin takes nothing away from the level it is made from.
        EXPECT_EQ(settings_of(level), all) << level << " itself keeps its setup";
        // Level 6 slows its hazards, but its preview lets them run at their kinds' speeds.
        EXPECT_EQ(settings_of(level + "_locked"), slowed ? all : std::vector<std::string>{"image_speed"}) << level;
    }
}

TEST(LockedTwins, KeepTheirOwnEntryCodeRatherThanTheirLevels) {
    // Declared before the machine, so it outlives the world whose entry code writes to it by
    // reference.
    std::vector<std::string> ran;
    std::vector<eng::RoomDef> rooms = ScreenMachine::game_rooms();
    // Had the twins taken their levels' code, starting in level_6_locked would add level_6 and the
    // room change would add level_10. The expected list holds the twin's own name alone.
    ScreenMachine::room(rooms, "level_6").entry_code = [&](eng::World&) { ran.push_back("level_6"); };
    ScreenMachine::room(rooms, "level_10").entry_code = [&](eng::World&) { ran.push_back("level_10"); };
    ScreenMachine::room(rooms, "level_10_locked").entry_code = [&](eng::World&) { ran.push_back("level_10_locked"); };
    rooms::finish_level_rooms(rooms, game_kinds());
    ScreenMachine m;
    m.start(std::move(rooms), "level_6_locked");
    m.world->goto_room("level_10_locked");
    m.run(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"level_10_locked"}));
}

TEST(LockedTwins, EveryLevelRoomGetsOnePauseSign) {
    std::vector<eng::RoomDef> rooms = ScreenMachine::game_rooms();
    // This level already holds a sign before finishing, so the count below also shows that no
    // second one is added.
    ScreenMachine::room(rooms, "level_3").instances.push_back(placed("obj_DRAW_pause_sign", 446, 19));
    rooms::finish_level_rooms(rooms, game_kinds());
    for (const eng::RoomDef& r : rooms) {
        const std::vector<std::string> kinds = kinds_in(r);
        const auto signs = std::count(kinds.begin(), kinds.end(), "obj_DRAW_pause_sign");
        // With position 0, rfind matches at the start of the name alone: level_3 counts as a
        // level, rm_level_select_screen_1 does not, though it contains the same letters. The
        // second test takes out the twins.
        const bool level = r.name.rfind("level_", 0) == 0 && r.name.find("_locked") == std::string::npos;
        EXPECT_EQ(signs, level ? 1 : 0) << r.name;
    }
}

TEST(LockedTwins, AnEmptyLevelStillGivesAWorkingPreview) {
    std::vector<eng::RoomDef> rooms = ScreenMachine::game_rooms();
    // Nothing was placed in the level, so there is no box to stand in for and the sign is all that
    // remains.
    rooms::finish_level_rooms(rooms, game_kinds());
    EXPECT_EQ(kinds_in(ScreenMachine::room(rooms, "level_5_locked")), (std::vector<std::string>{"obj_locked_text"}));
}

// --- The preview itself ---

std::vector<eng::RoomDef> preview_rooms() {
    std::vector<eng::RoomDef> rooms = ScreenMachine::game_rooms();
    rooms::finish_level_rooms(rooms, game_kinds());
    return rooms;
}

TEST(LockedPreview, ReturnsAfterTwoSecondsToTheScreenThatHoldsTheLevel) {
    struct Case {
        int last_level;
        const char* screen;
    };
    // The rows sit at the edges of the screens. The level is last_level minus 7 and a screen
    // covers six of them: 13 means level 6, the last on screen 1, and 14 means level 7, the first
    // on screen 2.
    const std::vector<Case> cases = {{9, "rm_level_select_screen_1"},  {13, "rm_level_select_screen_1"},
                                     {14, "rm_level_select_screen_2"}, {19, "rm_level_select_screen_2"},
                                     {20, "rm_level_select_screen_3"}, {25, "rm_level_select_screen_3"},
                                     {26, "rm_level_select_screen_4"}, {27, "rm_level_select_screen_4"}};
    for (const Case& c : cases) {
        ScreenMachine m;
        m.globals.last_level = c.last_level;
        const std::string twin = "level_" + std::to_string(c.last_level - 7) + "_locked";
        m.start(preview_rooms(), twin);
        // Two seconds are 120 frames at 60 a second; stopping one short and then running one more
        // pins the change to that exact frame.
        m.run(119);
        EXPECT_EQ(m.room_name(), twin) << "still showing at frame 119";
        m.run(1);
        EXPECT_EQ(m.room_name(), c.screen) << "last_level " << c.last_level;
        EXPECT_EQ(m.globals.last_level, c.last_level);
    }
}

TEST(LockedPreview, IgnoresThePlayer) {
    ScreenMachine m;
    m.globals.last_level = 14;
    m.start(preview_rooms(), "level_7_locked");
    // A tap or key tap uses two frames, so 40 * 2 + 2 = 82 are gone by the next run. The 37 that
    // follow reach frame 119, and the change still comes on frame 120.
    for (int f = 0; f < 40; ++f) m.tap(240, 135);
    m.key_tap(plat::Key::Back);
    m.run(119 - 82);
    EXPECT_EQ(m.room_name(), "level_7_locked");
    m.run(1);
    EXPECT_EQ(m.room_name(), "rm_level_select_screen_2");
}

TEST(LockedPreview, DarkensToSeventyPercentUnderAFullyOpaqueSign) {
    struct Case {
        const char* lang;
        const char* sign; // empty: none
    };
    const std::vector<Case> cases = {{"ENG", "sp_locked"}, {"POR", "sp_POR_SPA_locked"}, {"SPA", "sp_POR_SPA_locked"}, {"", ""}};
    for (const Case& c : cases) {
        ScreenMachine m;
        m.globals.lang = shell::lang_from_code(c.lang);
        m.globals.last_level = 16;
        m.start(preview_rooms(), "level_9_locked");
        // Ten steps of 0.05 give 0.5. The limit of 0.7 is reached after 14, so the 30 frames run
        // later show that the darkening stops there.
        m.run(10);
        auto dim = m.last_sprite("sp_black_effect");
        ASSERT_TRUE(dim);
        EXPECT_NEAR(dim->alpha, 0.5, 1e-9) << "0.05 a frame";
        EXPECT_DOUBLE_EQ(dim->xscale, 2);
        m.run(30);
        dim = m.last_sprite("sp_black_effect");
        EXPECT_NEAR(dim->alpha, 0.7, 1e-9) << c.lang;
        const std::vector<std::string> drawn = m.sprites_drawn();
        // The sign of the other language must not be drawn. For the empty language neither name
        // equals c.sign, so both are checked for absence.
        for (const char* other : {"sp_locked", "sp_POR_SPA_locked"}) {
            if (std::string(other) != c.sign) {
                EXPECT_EQ(std::count(drawn.begin(), drawn.end(), other), 0) << c.lang;
            }
        }
        if (*c.sign) {
            auto sign = m.last_sprite(c.sign);
            ASSERT_TRUE(sign) << c.lang;
            EXPECT_DOUBLE_EQ(sign->alpha, 1);
            EXPECT_DOUBLE_EQ(sign->x, 240);
            EXPECT_DOUBLE_EQ(sign->y, 135);
            EXPECT_DOUBLE_EQ(sign->xscale, 0.5);
        }
    }
}

TEST(LockedPreview, TheStandInShowsTheBoxsSpotAtOnce) {
    struct Case {
        double box_x, box_y, view_x, view_y;
    };
    // A 480 x 900 room under a 400 x 270 view.
    const std::vector<Case> cases = {{240, 860, 40, 630}, {240, 450, 40, 315}, {10, 10, 0, 0}, {470, 100, 80, 0}};
    // The view centres on the box and is held inside the room, so x stays within 0 to 80 and y
    // within 0 to 630. For the box at 240, 860: x is 240 - 200 = 40, and y would be 860 - 135 =
    // 725 but stops at 630. The box at 10, 10 would give negative values and gets 0, 0.
    for (const Case& c : cases) {
        ScreenMachine m;
        std::vector<eng::RoomDef> rooms = ScreenMachine::game_rooms();
        eng::RoomDef& level = ScreenMachine::room(rooms, "level_4");
        level.width = 480;
        level.height = 900;
        // A view narrower than the room leaves 80 units of sideways travel; at the full 480 the x
        // checks could not tell a followed box from an ignored one.
        level.view.w = 400;
        level.instances.push_back(placed("obj_box", c.box_x, c.box_y));
        rooms::finish_level_rooms(rooms, game_kinds());
        m.globals.last_level = 11;
        m.start(rooms, "level_4_locked");
        // Read before any frame has run: the view has to be in place at the start, not glide
        // there.
        EXPECT_DOUBLE_EQ(m.world->view().x, c.view_x) << c.box_x << ", " << c.box_y;
        EXPECT_DOUBLE_EQ(m.world->view().y, c.view_y) << c.box_x << ", " << c.box_y;
        m.run(1);
        EXPECT_EQ(m.world->count(m.world->registry().find("obj_box")), 0);
    }
}

} // namespace
