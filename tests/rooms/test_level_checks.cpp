// A level room that cannot be finished is refused when the rooms are built, naming the file and
// every piece it lacks; a map that was never meant as a level may still stand in a level's place.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/subsystems.hpp"
#include "rooms/level_checks.hpp"
#include "rooms/map_loader.hpp"
#include "rooms/open_edges.hpp"
#include "rooms/room_order.hpp"
#include "support/game_harness.hpp"
#include "support/run_game.hpp"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A small level with all a level needs: its box, three stones, the counter, the gate, the exit.
json small_level() {
    return json::parse(testing_support::read_text(fs::path(MORBRINDLE_TEST_FIXTURES) / "maps" / "small_level.tmj"));
}

// Drops the first `n` objects of the kind (all of them when n is negative).
json without(json map, const std::string& kind, int n = -1) {
    json& objects = map["layers"][0]["objects"];
    for (auto it = objects.begin(); it != objects.end() && n != 0;) {
        if ((*it)["type"] == kind) {
            it = objects.erase(it);
            --n;
        } else {
            ++it;
        }
    }
    return map;
}

TEST(LevelChecks, ALevelThatCannotBeFinishedIsRefusedWithWhatItLacks) {
    eng::KindRegistry kinds;
    app::register_all_kinds(kinds);
    struct Case {
        const char* name;
        json map;
        std::string room;
        std::vector<std::string> message_parts; // none: the map plays
    };
    const std::vector<Case> cases = {
        {"a whole level", small_level(), "level_1", {}},
        {"no box", without(small_level(), "obj_box"), "level_1", {"as level_1 it cannot be finished", "no box (obj_box)"}},
        {"no exit", without(small_level(), "obj_level_completed"), "level_2", {"no exit (obj_level_completed)"}},
        {"no gate", without(small_level(), "obj_exit_gate"), "level_1", {"no gate (obj_exit_gate)"}},
        {"no counter", without(small_level(), "obj_collectables_HUD"), "level_1", {"no stone counter (obj_collectables_HUD)"}},
        {"two of three stones gone", without(small_level(), "obj_collectable", 2), "level_1",
         {"1 stone (obj_collectable) where level 1 needs 3 to open its gate"}},
        // Level 5's gate opens at five stones.
        {"three stones where five are needed", small_level(), "level_5", {"3 stones", "level 5 needs 5"}},
        {"more stones than needed", small_level(), "level_4", {}},
        {"each missing piece is named", without(without(small_level(), "obj_box"), "obj_exit_gate"), "level_1",
         {"no box", "no gate"}},
        // Not a level room, or not a level at all: a menu or a test room may stand there.
        {"another room", without(small_level(), "obj_box"), "rm_thank_you", {}},
        {"nothing of a level's way out",
         without(without(without(without(small_level(), "obj_collectable"), "obj_exit_gate"), "obj_level_completed"),
                 "obj_collectables_HUD"),
         "level_1", {}},
    };
    testing_support::TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = dir.path() / "mine.tmj";
        std::ofstream(file) << c.map.dump(1);
        const rooms::MapOverride override_map{c.room, file};
        try {
            rooms::build_rooms(MORBRINDLE_BUILD_ASSETS, kinds, &override_map);
            EXPECT_TRUE(c.message_parts.empty()) << "played without complaint";
        } catch (const std::runtime_error& e) {
            const std::string msg = e.what();
            EXPECT_FALSE(c.message_parts.empty()) << msg;
            EXPECT_EQ(msg.rfind(file.string() + ": ", 0), 0u) << msg;
            for (const std::string& part : c.message_parts) EXPECT_NE(msg.find(part), std::string::npos) << msg;
        }
    }
}

// The game's own levels are held to the same: each can be finished.
TEST(LevelChecks, EveryShippedLevelHoldsWhatItNeeds) {
    eng::KindRegistry kinds;
    app::register_all_kinds(kinds);
    const plat::Manifest assets = plat::Manifest::load(MORBRINDLE_BUILD_ASSETS);
    for (int n = 1; n <= 20; ++n) {
        const fs::path file = fs::path(MORBRINDLE_SOURCE_ROOMS) / ("level_" + std::to_string(n) + ".tmj");
        if (!fs::exists(file)) continue;
        SCOPED_TRACE(file.filename().string());
        const eng::RoomDef room = rooms::load_map(file, assets, kinds);
        EXPECT_EQ(rooms::missing_level_pieces(room, kinds, n), "");
        EXPECT_EQ(rooms::open_edges(room, kinds, assets), "") << "the box must not be able to leave the room";
    }
}

// A rectangle of ground in the small level's pieces.
json with_ground(json map, double x, double y, double w, double h) {
    map["layers"][0]["objects"].push_back(
        {{"id", 100 + map["layers"][0]["objects"].size()}, {"type", "obj_ground_collision"}, {"x", x}, {"y", y},
         {"width", w}, {"height", h}, {"rotation", 0}, {"visible", true}});
    return map;
}

// The small level's floor spans the room; it has no walls.
json walled(json map) { return with_ground(with_ground(map, 0, 0, 16, 128), 464, 0, 16, 128); }

TEST(LevelChecks, TheSidesAndFloorTheBoxCanLeaveByAreNamed) {
    eng::KindRegistry kinds;
    app::register_all_kinds(kinds);
    const plat::Manifest assets = plat::Manifest::load(MORBRINDLE_BUILD_ASSETS);
    struct Case {
        const char* name;
        json map;
        std::string open;
    };
    // The floor is rows 8 and 9 (y 128 to 160); the box starts at (40, 100).
    json holed = without(walled(small_level()), "obj_ground_collision", 1);
    holed = with_ground(with_ground(holed, 0, 128, 240, 32), 272, 128, 208, 32);
    const std::vector<Case> cases = {
        {"no walls", small_level(), "the left side from y 0 to 128; the right side from y 0 to 128"},
        {"walled", walled(small_level()), ""},
        {"a wall short of the top", with_ground(with_ground(small_level(), 0, 48, 16, 80), 464, 0, 16, 128),
         "the left side from y 0 to 48"},
        {"a hole in the floor", holed, "the floor from x 240 to 272"},
        {"an open side sealed off from the box", with_ground(with_ground(small_level(), 16, 0, 16, 128), 464, 0, 16, 128), ""},
    };
    testing_support::TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = dir.path() / "mine.tmj";
        std::ofstream(file) << c.map.dump(1);
        EXPECT_EQ(rooms::open_edges(rooms::load_map(file, assets, kinds), kinds, assets), c.open);
    }
}

// A map with an open side still plays, with a warning that names it.
TEST(LevelChecks, TheGameWarnsOfAnOpenSideAndPlays) {
    testing_support::TempDir dir;
    const fs::path file = dir.path() / "open.tmj";
    std::ofstream(file) << small_level().dump(1);
    const testing_support::RunResult r = testing_support::run_game(
        {"--headless", "--frames", "1", "--save-dir", dir.path().string(), "--map", file.string()}, dir.path());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("warning: " + file.string() + ": the box can leave level_1 by the left side"), std::string::npos)
        << r.err;
}

TEST(LevelChecks, TheLevelOfARoomName) {
    struct Case {
        const char* name;
        int level;
    };
    for (const Case& c : {Case{"level_1", 1}, Case{"level_20", 20}, Case{"level_21", 0}, Case{"level_0", 0},
                          Case{"level_07", 0}, Case{"level_2_locked", 0}, Case{"level_", 0}, Case{"rm_main_menu", 0}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rooms::level_of_room_name(c.name), c.level);
    }
}

// On the command line the refusal stops the game before it starts, the file named.
TEST(LevelChecks, TheGameRefusesSuchAMapOnTheCommandLine) {
    testing_support::TempDir dir;
    const fs::path file = dir.path() / "two_stones_short.tmj";
    std::ofstream(file) << without(small_level(), "obj_collectable", 2).dump(1);
    const testing_support::RunResult r = testing_support::run_game(
        {"--headless", "--frames", "1", "--save-dir", dir.path().string(), "--map", file.string()}, dir.path());
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.err.find(file.string()), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("where level 1 needs 3"), std::string::npos) << r.err;
}

} // namespace
