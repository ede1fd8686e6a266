// The game's own maps: every one loads with the real kinds and art, stands for a room that
// exists and reaches the build; and level_1 holds, and can be played through, every mechanic.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "engine/world.hpp"
#include "rooms/map_loader.hpp"
#include "app/subsystems.hpp"
#include "rooms/room_order.hpp"
#include "shell/globals.hpp"
#include "shell/settings.hpp"
#include "support/game_harness.hpp"

namespace {

namespace fs = std::filesystem;
using testing_support::GameHarness;

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<fs::path> repo_maps() {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(MORBRINDLE_SOURCE_ROOMS))
        if (e.path().extension() == ".tmj") out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

TEST(RepoMaps, EveryMapLoadsStandsForARoomAndIsInTheBuild) {
    eng::KindRegistry kinds;
    app::register_all_kinds(kinds);
    const plat::Manifest assets = plat::Manifest::load(MORBRINDLE_BUILD_ASSETS);
    const std::vector<fs::path> maps = repo_maps();
    ASSERT_FALSE(maps.empty());
    const auto& names = rooms::room_names();
    for (const fs::path& map : maps) {
        SCOPED_TRACE(map.filename().string());
        EXPECT_NO_THROW(rooms::load_map(map, assets, kinds));
        // A map named for no room would never be played.
        EXPECT_NE(std::find(names.begin(), names.end(), map.stem().string()), names.end());
        const fs::path built = fs::path(MORBRINDLE_BUILD_ASSETS) / "rooms" / map.filename();
        ASSERT_TRUE(fs::exists(built));
        EXPECT_EQ(slurp(built), slurp(map)) << "the build's copy is stale";
    }
}

TEST(LevelOne, IsATallRoomHoldingEveryMechanic) {
    GameHarness h({.room = "level_1"});
    h.run(2);
    eng::World& w = h.world();
    ASSERT_EQ(w.room().name, "level_1");
    EXPECT_EQ(w.room_width(), 480);
    EXPECT_GE(w.room_height(), 600);
    EXPECT_LE(w.room_height(), 1000);
    std::map<std::string, int> count;
    for (eng::Instance* i : w.everything()) ++count[i->kind_def().name];
    for (const char* kind : {"obj_ground_collision", "obj_ground_collision_jump_thru", "obj_ladder", "obj_water",
                             "obj_spike", "obj_red_line", "obj_cameras", "obj_parallax_scrolling",
                             "obj_virtual_buttons", "obj_box_health_in_water"})
        EXPECT_GE(count[kind], 1) << kind;
    EXPECT_EQ(count["obj_box"], 1);
    // The first level teaches the way out too: its three stones, their counter, the gate
    // in front of the exit, and the four tips that explain them and the ladder.
    EXPECT_EQ(count["obj_collectable"], 3);
    for (const char* kind : {"obj_collectables_HUD", "obj_exit_gate", "obj_level_completed", "obj_tip_level_1_tip_1",
                             "obj_tip_level_1_tip_2", "obj_tip_level_1_tip_3", "obj_tip_level_1_tip_4"})
        EXPECT_EQ(count[kind], 1) << kind;
    // Painted ground merges into blocks: far fewer instances than painted cells.
    EXPECT_LT(count["obj_ground_collision"], 40);
    ASSERT_GE(w.backgrounds().size(), 3u);
    EXPECT_EQ(w.backgrounds()[0].sprite, "sp_bg_level_sky");
    EXPECT_EQ(w.backgrounds()[1].sprite, "sp_bg_level_far");
    EXPECT_EQ(w.backgrounds()[2].sprite, "sp_bg_level_near");

    // Left alone, the box stands where it starts.
    eng::Instance* box = w.first(w.registry().find("obj_box"));
    ASSERT_NE(box, nullptr);
    const double x = box->x, y = box->y;
    h.run(120);
    EXPECT_EQ(box->x, x);
    EXPECT_EQ(box->y, y);
    EXPECT_EQ(h.globals().life, 1);
}

// The way through with the keys the touch controls have (no down key): jump the bump, cross
// the bridge, jump the laser pit and the spike, fall into the pool, climb out on the ladder,
// take the last stone on the bank and jump up the steps, where the open gate lets the box
// down to the exit.
constexpr const char* kPlayThrough = R"(
10 down right
35 down up
36 up up
245 up right
246 down left
298 down up
299 up up
405 down up
406 up up
470 up left
480 down right
660 down l
845 up l
846 down up
847 up up
884 down up
885 up up
)";

TEST(LevelOne, CanBePlayedThroughToTheExitWithTheTouchKeys) {
    GameHarness h({.room = "level_1", .script = kPlayThrough});
    h.run(1);
    eng::World& w = h.world();
    const eng::KindId box_kind = w.registry().find("obj_box");
    const eng::Instance* pool = w.first(w.registry().find("obj_water"));
    ASSERT_NE(pool, nullptr);
    const double pool_floor = pool->bbox().bottom;
    // The on-screen keys cover the bottom of the screen from overlay y 170 down.
    const double keys_top = 170 * w.view().h / plat::kOverlayHeight;
    double lowest_breath = 10, deepest = 0, lowest_on_screen = 0;
    int frame = 0;
    for (; frame < 1200 && w.room().name == "level_1"; ++frame) {
        ASSERT_EQ(w.count(box_kind), 1) << "the box died at frame " << frame;
        const eng::Instance* box = w.first(box_kind);
        lowest_breath = std::min(lowest_breath, h.globals().HEALTH_IN_WATER);
        deepest = std::max(deepest, box->y);
        // Resting on the pool's floor, once the camera has caught up with it.
        if (frame > 600 && frame < 660) lowest_on_screen = std::max(lowest_on_screen, box->bbox().bottom - w.view().y);
        h.run(1);
    }
    EXPECT_LT(lowest_breath, 9); // it swam
    EXPECT_GT(deepest, pool_floor - 16); // down on the pool's floor
    EXPECT_LT(lowest_on_screen, keys_top) << "the box swam behind the touch keys";
    EXPECT_EQ(w.room().name, "rm_level_transition") << "the exit was not reached in " << frame << " frames";
    EXPECT_EQ(shell::read_setting(w, "level", "2"), 1);
}

// Fallen into the pool with nothing pressed, the box cannot get out and drowns.
TEST(LevelOne, ThePoolIsDeepEnoughToDrownIn) {
    GameHarness h({.room = "level_1", .script = R"(
10 down right
35 down up
36 up up
245 up right
246 down left
298 down up
299 up up
405 down up
406 up up
470 up left
480 down right
520 up right
)"});
    h.run(1);
    eng::World& w = h.world();
    const eng::KindId box_kind = w.registry().find("obj_box");
    int frames = 0;
    while (w.count(box_kind) == 1 && frames < 2000) {
        h.run(1);
        ++frames;
    }
    EXPECT_EQ(w.count(box_kind), 0) << "the box survived the pool";
    EXPECT_GT(frames, 1000); // after its breath ran out, not on a hazard
}

} // namespace
