// The culling pass: every 11th frame the far level pieces sleep and the ones near the view wake,
// exactly where their boxes meet the region around the view, and a sleeper wakes as it was.
#include <gtest/gtest.h>

#include <string>

#include "engine/world.hpp"
#include "app/subsystems.hpp"
#include "rooms/room_order.hpp"
#include "shell/menu_camera.hpp"
#include "shell/script_render.hpp"
#include "shell/turn_marker.hpp"
#include "support/game_harness.hpp"
#include "support/null_services.hpp"
#include "world/static_hazards.hpp"

namespace {

using testing_support::GameHarness;

// A spike that drifts sideways and counts a timer down: culled because it is a spike.
struct TDrifter : world::obj_spike {
    int rings = 0;
    void on_create() override {
        hspeed = 1;
        timer[0] = 30;
    }
    void on_timer(int) override { ++rings; }
};

// The placed piece of this kind that was created at this height.
eng::Instance* placed_at(eng::World& w, const char* kind, double y) {
    const eng::KindId k = w.registry().find(kind);
    for (eng::Instance* i : w.everything())
        if (i->kind() == k && i->ystart == y) return i;
    return nullptr;
}

TEST(Culling, RunsOnTheEleventhFrameAfterStartUpAndEveryEleventhAfterThat) {
    GameHarness h({.map_file = std::string(MORBRINDLE_TEST_FIXTURES) + "/maps/culling_far_spike.tmj"});
    h.run(1);
    ASSERT_EQ(h.world().room().name, "level_1");
    eng::Instance* near_spike = placed_at(h.world(), "obj_spike", 200);
    eng::Instance* far_spike = placed_at(h.world(), "obj_spike", 600);
    eng::Instance* floor = placed_at(h.world(), "obj_ground_collision", 896);
    ASSERT_TRUE(near_spike && far_spike && floor);
    h.run(9);
    EXPECT_TRUE(far_spike->active()) << "culled before the 11th frame";
    h.run(1);
    EXPECT_FALSE(far_spike->active()) << "not culled on the 11th frame";
    EXPECT_FALSE(floor->active());
    EXPECT_TRUE(near_spike->active());

    // The view comes down to the far spike: it wakes only with the next pass, 11 frames on.
    h.world().view().y = 600;
    h.run(10);
    EXPECT_FALSE(far_spike->active());
    h.run(1);
    EXPECT_TRUE(far_spike->active());
    EXPECT_FALSE(near_spike->active());
    EXPECT_TRUE(floor->active());
}

class CullingRoom : public ::testing::Test {
protected:
    void SetUp() override {
        app::register_all_kinds(kinds);
        kinds.add<TDrifter>("t_cull_drifter").parent("obj_spike").sprite("sp_spike");
        for (const char* s : {"sp_spike", "sp_ground", "sp_ground_jump_thru", "sp_raising_ground_block_16x32", shell::kTurnMarkerSprite})
            machine.add_sprite(s, 16, 16);
    }
    eng::World& make(std::vector<eng::PlacedInstance> placed) {
        eng::RoomDef r;
        r.name = "test_room";
        r.width = 2000;
        r.height = 2000;
        r.instances = std::move(placed);
        world = std::make_unique<eng::World>(machine.services(), std::vector<eng::RoomDef>{r}, kinds);
        world->set_drawing(false);
        world->start(0);
        return *world;
    }
    static eng::PlacedInstance at(const std::string& kind, double x, double y, std::string name) {
        eng::PlacedInstance p;
        p.kind = kind;
        p.x = x;
        p.y = y;
        p.source = std::move(name);
        return p;
    }
    testing_support::NullMachine machine;
    eng::KindRegistry kinds; // outlives the world that reads it
    std::unique_ptr<eng::World> world;
};

// View at (100, 100), 480 x 270: the region runs from 60 to 705 across and 60 to 410 down.
// The pieces are 16 x 16 with their origin at the top-left.
TEST_F(CullingRoom, WakesExactlyThePiecesWhoseBoxesMeetTheRegion) {
    const std::string marker = shell::turn_markers(shell::kMenuCameraFamily).positive;
    struct Case {
        const char* name;
        const char* kind;
        double x, y;
        bool awake;
    };
    const std::vector<Case> cases = {
        {"one unit over the left edge", "obj_spike", 45, 200, true},
        {"touching the left edge", "obj_spike", 44, 200, false},
        {"one unit over the top edge", "obj_spike", 200, 45, true},
        {"touching the top edge", "obj_spike", 200, 44, false},
        {"one unit over the bottom edge", "obj_spike", 200, 409, true},
        {"touching the bottom edge", "obj_spike", 200, 410, false},
        {"one unit over the right edge", "obj_spike", 704, 200, true},
        {"touching the right edge", "obj_spike", 705, 200, false},
        // The right margin is 125, not 40.
        {"100 right of the view", "obj_ground_collision", 680, 200, true},
        {"inside the view", "obj_ground_collision", 300, 200, true},
        // Kinds derived from a culled kind sleep with it.
        {"a thin platform far below", "obj_ground_collision_jump_thru", 300, 900, false},
        {"a thin platform in view", "obj_ground_collision_jump_thru", 300, 300, true},
        // Kinds not on the list are never switched off.
        {"a marker far away", marker.c_str(), 1500, 1500, true},
        {"the camera far away", "obj_cameras", 1900, 1900, true},
        // A rising block is solid ground for the box, yet it never sleeps.
        {"a rising block far away", "obj_raising_ground_block_16x32", 1200, 1200, true},
    };
    std::vector<eng::PlacedInstance> placed;
    for (const Case& c : cases) placed.push_back(at(c.kind, c.x, c.y, c.name));
    eng::World& w = make(placed);
    w.view().x = 100;
    w.view().y = 100;
    shell::script_render(w);
    std::vector<eng::Instance*> all = w.everything();
    ASSERT_EQ(all.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(all[i]->active(), cases[i].awake) << cases[i].name;
}

TEST_F(CullingRoom, AnythingAsleepInsideTheRegionIsWokenEvenIfNotCulled) {
    const std::string marker = shell::turn_markers(shell::kMenuCameraFamily).negative;
    eng::World& w = make({at(marker, 200, 200, "near marker"), at(marker, 1500, 1500, "far marker")});
    std::vector<eng::Instance*> all = w.everything();
    w.set_active(*all[0], false);
    w.set_active(*all[1], false);
    shell::script_render(w);
    EXPECT_TRUE(all[0]->active());
    EXPECT_FALSE(all[1]->active()); // outside the region, nothing wakes it
}

TEST_F(CullingRoom, AHazardAsleepBelowTheViewIsAsItWasWhenItWakes) {
    // 100 units below the view: well past the region's 40.
    eng::World& w = make({at("t_cull_drifter", 200, 270 + 100, "drifter")});
    auto* drifter = w.first<TDrifter>();
    ASSERT_NE(drifter, nullptr);
    for (int i = 0; i < 5; ++i) w.step();
    shell::script_render(w);
    ASSERT_FALSE(drifter->active());
    const double x = drifter->x;
    const int timer = drifter->timer[0];
    for (int i = 0; i < 200; ++i) w.step();
    EXPECT_EQ(drifter->x, x);
    EXPECT_EQ(drifter->timer[0], timer);
    EXPECT_EQ(drifter->rings, 0);
    EXPECT_FALSE(w.exists<TDrifter>()); // asleep, it is not found either

    w.view().y = 200; // the view comes down to it
    shell::script_render(w);
    ASSERT_TRUE(drifter->active());
    EXPECT_EQ(drifter->x, x);
    EXPECT_EQ(drifter->hspeed, 1);
    w.step();
    EXPECT_EQ(drifter->x, x + 1);
    EXPECT_EQ(drifter->timer[0], timer - 1);
}

} // namespace
