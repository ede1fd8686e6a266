// The room list with its maps: a room with a map file in the assets takes the map, --map plays
// another file in a room's place, and the rooms that fade in keep doing so.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/world.hpp"
#include "rooms/map_test_kinds.hpp"
#include "app/subsystems.hpp"
#include "rooms/room_order.hpp"
#include "shell/black_effect.hpp"
#include "support/game_harness.hpp"
#include "support/null_services.hpp"

namespace {

namespace fs = std::filesystem;
const fs::path kMaps = fs::path(MORBRINDLE_TEST_FIXTURES) / "maps";

// An assets folder of the test sprites, with the given maps under rooms/.
class BuildRooms : public ::testing::Test {
protected:
    void SetUp() override {
        app::register_all_kinds(kinds);
        map_testing::register_kinds(kinds);
        fs::create_directories(dir.path() / "rooms");
        std::ofstream(dir.path() / "manifest.json") << map_testing::manifest_json();
    }
    void add_map(const std::string& fixture, const std::string& room) {
        fs::copy_file(kMaps / fixture, dir.path() / "rooms" / (room + ".tmj"));
    }
    // The instances a map placed (a level room also gets what every level has, its pause sign).
    static std::size_t from_map(const eng::RoomDef& r, const std::string& file) {
        return static_cast<std::size_t>(std::count_if(r.instances.begin(), r.instances.end(), [&](const eng::PlacedInstance& p) {
            return p.source.find(file) != std::string::npos;
        }));
    }
    const eng::RoomDef& room(const std::vector<eng::RoomDef>& all, const std::string& name) {
        for (const eng::RoomDef& r : all)
            if (r.name == name) return r;
        throw std::runtime_error("no room " + name);
    }
    // Enters the room in a quiet world and tells whether its entry code started a fade-in.
    bool fades_in(std::vector<eng::RoomDef> all, const std::string& name) {
        testing_support::NullMachine machine;
        machine.assets = map_testing::manifest();
        eng::World w(machine.services(), std::move(all), kinds);
        w.start(w.find_room(name));
        return w.exists<shell::obj_black_effect_out>();
    }
    testing_support::TempDir dir;
    eng::KindRegistry kinds;
};

TEST_F(BuildRooms, ARoomWithAMapTakesItAndTheOrderStaysAsItWas) {
    add_map("objects.tmj", "level_3");
    std::vector<eng::RoomDef> all = rooms::build_rooms(dir.path(), kinds);
    ASSERT_EQ(all.size(), rooms::room_names().size());
    for (std::size_t i = 0; i < all.size(); ++i) EXPECT_EQ(all[i].name, rooms::room_names()[i]);
    const eng::RoomDef& level_3 = all[static_cast<std::size_t>(rooms::level_room_index(3))];
    EXPECT_EQ(level_3.name, "level_3");
    EXPECT_EQ(level_3.width, 192);
    EXPECT_EQ(level_3.fps, 30);
    EXPECT_EQ(from_map(level_3, "level_3.tmj"), 6u);
    EXPECT_NE(level_3.instances[0].source.find("level_3.tmj object 1"), std::string::npos) << level_3.instances[0].source;
    // Rooms without a map are the plain screen-sized rooms.
    EXPECT_EQ(room(all, "level_4").width, 480);
    EXPECT_EQ(from_map(room(all, "level_4"), ".tmj"), 0u);
    EXPECT_FALSE(room(all, "rm_start_up").instances.empty());
}

TEST_F(BuildRooms, TheFadeInRoomsKeepTheirFadeUnlessTheirMapSaysNone) {
    add_map("old_style.tmj", "level_6");  // says nothing of its entry code
    add_map("objects.tmj", "level_10");   // entry: none
    add_map("old_style.tmj", "level_2");
    std::vector<eng::RoomDef> all = rooms::build_rooms(dir.path(), kinds);
    EXPECT_TRUE(fades_in(all, "level_6"));
    EXPECT_FALSE(fades_in(all, "level_10"));
    EXPECT_FALSE(fades_in(all, "level_2"));
    EXPECT_TRUE(fades_in(all, "level_11"));
}

TEST_F(BuildRooms, TheMapOverridePlaysAFileInTheNamedRoom) {
    add_map("objects.tmj", "level_1");
    rooms::MapOverride o{"level_1", kMaps / "old_style.tmj"};
    std::vector<eng::RoomDef> all = rooms::build_rooms(dir.path(), kinds, &o);
    const eng::RoomDef& level_1 = room(all, "level_1");
    EXPECT_EQ(level_1.fps, 50);
    EXPECT_EQ(from_map(level_1, "old_style.tmj"), 1u);
    EXPECT_EQ(from_map(level_1, "level_1.tmj"), 0u);

    rooms::MapOverride elsewhere{"level_5", kMaps / "old_style.tmj"};
    EXPECT_EQ(room(rooms::build_rooms(dir.path(), kinds, &elsewhere), "level_5").fps, 50);
}

TEST_F(BuildRooms, ABrokenMapStopsTheBuildWithItsName) {
    add_map("unknown_kind.tmj", "level_7");
    add_map("no_class.tmj", "rm_main_menu");
    try {
        rooms::build_rooms(dir.path(), kinds);
        ADD_FAILURE() << "a broken map was accepted";
    } catch (const std::runtime_error& e) {
        // Each on a line of its own.
        const std::string msg = e.what();
        EXPECT_NE(msg.find("rm_main_menu.tmj: object 3"), std::string::npos) << msg;
        EXPECT_NE(msg.find("\n" + (dir.path() / "rooms" / "level_7.tmj").string() + ": object 7"), std::string::npos) << msg;
    }
    // An override is checked even when it names a room the game does not have.
    fs::remove(dir.path() / "rooms" / "level_7.tmj");
    fs::remove(dir.path() / "rooms" / "rm_main_menu.tmj");
    rooms::MapOverride o{"level_99", kMaps / "no_class.tmj"};
    EXPECT_THROW(rooms::build_rooms(dir.path(), kinds, &o), std::runtime_error);
    rooms::MapOverride missing{"level_1", dir.path() / "absent.tmj"};
    EXPECT_THROW(rooms::build_rooms(dir.path(), kinds, &missing), std::runtime_error);
}

} // namespace
