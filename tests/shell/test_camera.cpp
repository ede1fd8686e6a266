// The camera: a tenth of the gap per frame towards the box, inside the room at all times,
// and the menu camera target that pans it between its markers.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/real.hpp"
#include "engine/world.hpp"
#include "app/subsystems.hpp"
#include "rooms/room_order.hpp"
#include "shell/camera.hpp"
#include "shell/menu_camera.hpp"
#include "shell/turn_marker.hpp"
#include "support/game_harness.hpp"
#include "support/null_services.hpp"

namespace {

using testing_support::GameHarness;

const std::string kMaps = std::string(MORBRINDLE_TEST_FIXTURES) + "/maps/";

eng::Instance* first_of(eng::World& w, const char* kind) { return w.first(w.registry().find(kind)); }

// Where the view wants to be: centred on the point, but inside the room.
double wanted(double point, double view_size, double room_size) {
    return eng::clamp(point - view_size / 2, 0, room_size - view_size);
}

TEST(Camera, ClosesATenthOfTheGapToAStillBoxEachFrameWithoutOvershoot) {
    GameHarness h({.map_file = kMaps + "camera_still_box.tmj"});
    h.run(1); // start-up hands over to the level
    ASSERT_EQ(h.world().room().name, "level_1");
    eng::Instance* box = first_of(h.world(), "obj_box");
    ASSERT_NE(box, nullptr);
    h.run(2); // the box settles on the floor
    const eng::View& v = h.world().view();
    double gap_x = wanted(box->x, v.w, h.world().room_width()) - v.x;
    double gap_y = wanted(box->y, v.h, h.world().room_height()) - v.y;
    ASSERT_GT(gap_x, 100);
    ASSERT_GT(gap_y, 50);
    for (int frame = 0; frame < 120; ++frame) {
        const double bx = box->x, by = box->y;
        h.run(1);
        ASSERT_EQ(box->x, bx);
        ASSERT_EQ(box->y, by);
        const double next_x = wanted(bx, v.w, h.world().room_width()) - v.x;
        const double next_y = wanted(by, v.h, h.world().room_height()) - v.y;
        EXPECT_NEAR(next_x, gap_x * 0.9, 1e-6) << "frame " << frame;
        EXPECT_NEAR(next_y, gap_y * 0.9, 1e-6) << "frame " << frame;
        EXPECT_GT(next_x, 0) << "overshot at frame " << frame;
        EXPECT_GT(next_y, 0) << "overshot at frame " << frame;
        gap_x = next_x;
        gap_y = next_y;
    }
    EXPECT_LT(gap_x, 0.01);
}

TEST(Camera, StaysInsideTheRoomWhenTheBoxIsInACorner) {
    GameHarness h({.map_file = kMaps + "camera_corner_box.tmj"});
    h.run(1);
    eng::World& w = h.world();
    for (int frame = 0; frame < 400; ++frame) {
        h.run(1);
        ASSERT_TRUE(eng::rge(w.view().x, 0) && eng::rle(w.view().x, w.room_width() - w.view().w)) << w.view().x;
        ASSERT_TRUE(eng::rge(w.view().y, 0) && eng::rle(w.view().y, w.room_height() - w.view().h)) << w.view().y;
    }
    EXPECT_NEAR(w.view().x, w.room_width() - w.view().w, 1e-6);
    EXPECT_EQ(w.view().y, 0);
    // The box is then off the view's centre, towards the corner.
    eng::Instance* box = first_of(w, "obj_box");
    ASSERT_NE(box, nullptr);
    EXPECT_GT(box->x - w.view().x, w.view().w / 2 + 100);
    EXPECT_LT(box->y - w.view().y, w.view().h / 2 - 50);
}

// Rooms built in code, on a quiet machine: the camera with nothing or a menu target to follow.
class CameraRoom : public ::testing::Test {
protected:
    void SetUp() override {
        app::register_all_kinds(kinds);
        machine.add_sprite(shell::kTurnMarkerSprite, 16, 16);
    }
    eng::World& make(double width, double height, std::vector<eng::PlacedInstance> placed) {
        eng::RoomDef r;
        r.name = "test_room";
        r.width = width;
        r.height = height;
        r.instances = std::move(placed);
        world = std::make_unique<eng::World>(machine.services(), std::vector<eng::RoomDef>{r}, kinds);
        world->set_drawing(false);
        world->start(0);
        return *world;
    }
    static eng::PlacedInstance at(const char* kind, double x, double y) {
        eng::PlacedInstance p;
        p.kind = kind;
        p.x = x;
        p.y = y;
        p.source = "camera test";
        return p;
    }
    testing_support::NullMachine machine;
    eng::KindRegistry kinds; // outlives the world that reads it
    std::unique_ptr<eng::World> world;
};

TEST_F(CameraRoom, WithNothingToFollowTheViewOnlyStaysInsideTheRoom) {
    struct Case {
        const char* name;
        double room_w, room_h, start_x, start_y, end_x, end_y;
    };
    const Case cases[] = {
        {"left of and below the room", 1000, 800, -30, 5000, 0, 530},
        {"right of and above the room", 1000, 800, 900, -1, 520, 0},
        {"already inside", 1000, 800, 123.5, 45.25, 123.5, 45.25},
        // A room no larger than the view keeps the view on its top-left corner.
        {"room smaller than the view", 400, 200, 50, 60, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::World& w = make(c.room_w, c.room_h, {at("obj_cameras", 0, 0)});
        w.view().x = c.start_x;
        w.view().y = c.start_y;
        for (int frame = 0; frame < 5; ++frame) {
            w.step();
            EXPECT_DOUBLE_EQ(w.view().x, c.end_x);
            EXPECT_DOUBLE_EQ(w.view().y, c.end_y);
        }
    }
}

TEST_F(CameraRoom, ShakeStaysWithinItsAmplitudeAndDiesAway) {
    eng::World& w = make(2000, 2000, {at("obj_cameras", 0, 0)});
    auto* camera = w.first<shell::obj_cameras>();
    ASSERT_NE(camera, nullptr);
    camera->shake = 4;
    w.view().x = w.view().y = 500;
    double amplitude = 4;
    for (int frame = 0; frame < 60; ++frame) {
        const double x = w.view().x, y = w.view().y;
        w.step();
        EXPECT_LE(std::fabs(w.view().x - x), amplitude);
        EXPECT_LE(std::fabs(w.view().y - y), amplitude);
        amplitude *= 0.9;
        EXPECT_NEAR(camera->shake, amplitude, 1e-9);
    }
}

// The target starts where the view needs no move, walks right, turns left at its negative
// marker and right again at its positive one; the camera following it never pans faster than
// the target walks.
TEST_F(CameraRoom, TheMenuTargetPansTheViewBetweenItsMarkers) {
    const shell::TurnMarkers markers = shell::turn_markers(shell::kMenuCameraFamily);
    eng::World& w = make(1200, 270, {at(markers.positive.c_str(), 100, 100), at("obj_menu_camera_controling_object", 200, 100),
                                     at(markers.negative.c_str(), 800, 100), at("obj_cameras", 0, 0)});
    auto* target = w.first<shell::obj_menu_camera_controling_object>();
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->h_speed, 0.5);
    EXPECT_EQ(target->hspeed, 0.5);
    double lowest = target->x, highest = target->x, view_low = 1e9, view_high = -1e9;
    int turns = 0;
    double last_speed = target->hspeed;
    for (int frame = 0; frame < 4000; ++frame) {
        const double vx = w.view().x;
        w.step();
        EXPECT_LE(std::fabs(w.view().x - vx), 0.5 + 1e-9) << "frame " << frame;
        EXPECT_EQ(std::fabs(target->hspeed), 0.5);
        if (target->hspeed != last_speed) ++turns;
        last_speed = target->hspeed;
        lowest = std::min(lowest, target->x);
        highest = std::max(highest, target->x);
        view_low = std::min(view_low, w.view().x);
        view_high = std::max(view_high, w.view().x);
    }
    EXPECT_GE(turns, 3);
    // The marker turns it as soon as their boxes meet: it never walks through one.
    EXPECT_GT(lowest, 100 + 16 - 1);
    EXPECT_LT(highest, 800 - 16 + 1);
    // The view follows it to both ends of the path.
    EXPECT_LT(view_low, 30);
    EXPECT_GT(view_high, 800 - 16 - 240 - 30);
}

TEST(TurnMarkers, EachFamilyGetsItsOwnPairUnderOneParent) {
    eng::KindRegistry k;
    const shell::TurnMarkers blade = shell::register_turn_markers(k, "test_family");
    EXPECT_EQ(blade.positive, "obj_turn_test_family_positive");
    EXPECT_EQ(blade.negative, "obj_turn_test_family_negative");
    // A second family shares the parent the first one added.
    const shell::TurnMarkers other = shell::register_turn_markers(k, "other_family");
    k.finalize();
    const eng::KindId parent = k.find(shell::kTurnMarkerParent);
    for (const std::string& name : {blade.positive, blade.negative, other.positive, other.negative}) {
        const eng::KindId id = k.find(name);
        ASSERT_NE(id, eng::kNoKind) << name;
        EXPECT_TRUE(k.is_a(id, parent));
        EXPECT_FALSE(k.def(id).visible);
    }
}

} // namespace
