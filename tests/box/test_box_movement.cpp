// Running, jumping, falling and dropping through thin platforms, on a flat floor at y 200.
#include <cmath>

#include "box/box_fixture.hpp"
#include "engine/real.hpp"
#include "shell/script_render.hpp"

namespace box_tests {
namespace {

using plat::Key;

class BoxMovement : public BoxTest {
protected:
    // The box standing on a floor that spans the room, a wall of ground at x 320.
    void start_on_floor(double box_x = 100) {
        start({placed("obj_box", box_x, kStanding), placed("obj_ground_collision", 0, kFloor, 30, 1),
               placed("obj_ground_collision", 320, kFloor - 64, 1, 4)});
    }
};

TEST_F(BoxMovement, AJumpRisesFor23FramesToAbout52Point9AndLandsBack) {
    start_on_floor();
    std::vector<double> rises;
    double top = the_box()->y;
    for (int f = 0; f < 80; ++f) {
        const double before = the_box()->y;
        if (f == 0) frame({Key::Up});
        else frame();
        if (the_box()->y < before) rises.push_back(before - the_box()->y);
        top = std::min(top, the_box()->y);
    }
    ASSERT_EQ(rises.size(), 23u);
    EXPECT_NEAR(rises.front(), 4.5, 1e-9);
    EXPECT_NEAR(rises.back(), 0.1, 1e-9);
    EXPECT_NEAR(kStanding - top, 52.9, 1e-6);
    // Back on the floor, resting less than a unit above where it took off.
    EXPECT_GT(the_box()->y, kStanding - 1);
    EXPECT_LE(the_box()->y, kStanding);
    EXPECT_EQ(the_box()->vsp, 0);
    EXPECT_TRUE(world->first<box::obj_box>()->place_meeting(the_box()->x, the_box()->y + 1,
                                                              kinds.id_of<terrain::obj_ground_collision>()));
}

TEST_F(BoxMovement, AFallLevelsOffAtTheFirstStepOfTenOrMore) {
    struct Case {
        const char* name;
        double start_vsp;
        double top_speed;
    };
    for (const Case& c : {Case{"from rest", 0, 10}, Case{"after a jump's -4.5", -4.5, 10.1}}) {
        SCOPED_TRACE(c.name);
        start({placed("obj_box", 100, 0)}, 480, 5000);
        the_box()->vsp = c.start_vsp;
        double fastest = -100;
        for (int f = 0; f < 120; ++f) {
            frame();
            fastest = std::max(fastest, the_box()->vsp);
        }
        EXPECT_TRUE(eng::req(fastest, c.top_speed)) << fastest;
        EXPECT_TRUE(eng::req(the_box()->vsp, c.top_speed)) << the_box()->vsp;
    }
}

TEST_F(BoxMovement, ArrowsMoveTwoUnitsAFrameAndTurnTheBoxBothTogetherDoNothing) {
    struct Case {
        const char* name;
        std::vector<Key> keys;
        double dx;
        double facing;
    };
    for (const Case& c : {Case{"right", {Key::Right}, 10, 1}, Case{"left", {Key::Left}, -10, -1},
                          Case{"both, after facing left", {Key::Left, Key::Right}, 0, -1},
                          Case{"none, after facing left", {}, 0, -1}}) {
        SCOPED_TRACE(c.name);
        start_on_floor();
        if (c.dx == 0) {
            frame({Key::Left});
            ASSERT_EQ(the_box()->image_xscale, -1);
        }
        const double x0 = the_box()->x;
        for (int f = 0; f < 5; ++f) frame(c.keys);
        EXPECT_DOUBLE_EQ(the_box()->x - x0, c.dx);
        EXPECT_EQ(the_box()->image_xscale, c.facing);
        EXPECT_DOUBLE_EQ(the_box()->y, kStanding);
    }
}

TEST_F(BoxMovement, TurningLeftTurnsTheEyesButTheBodyKeepsItsLightOnTheLeft) {
    start_on_floor();
    const int body = machine.assets.sprite("sp_box"), eyes = machine.assets.sprite("sp_box_eyes");
    for (Key k : {Key::Left, Key::Right}) {
        frame({k});
        const double facing = k == Key::Left ? -1 : 1;
        SCOPED_TRACE(facing);
        EXPECT_EQ(the_box()->image_xscale, facing);
        ASSERT_EQ(video.of(body).size(), 1u);
        EXPECT_EQ(video.of(body)[0].xscale, 1) << "a mirrored body would be lit from the right";
        ASSERT_EQ(video.of(eyes).size(), 1u);
        EXPECT_EQ(video.of(eyes)[0].xscale, facing);
    }
}

TEST_F(BoxMovement, RunningIntoAWallStopsFlushAgainstIt) {
    start_on_floor(300.5); // a half unit off the grid, so the last step is shorter than 2
    frames(20, {Key::Right});
    EXPECT_DOUBLE_EQ(the_box()->bbox().right, 320 - 0.5);
    EXPECT_EQ(the_box()->hsp, 0);
    frames(3, {Key::Left});
    EXPECT_DOUBLE_EQ(the_box()->x, 300.5 + 12 - 6);
}

TEST_F(BoxMovement, JumpNeedsGroundOneUnitBelow) {
    start({placed("obj_box", 100, 100), placed("obj_ground_collision", 0, kFloor, 30, 1)});
    frame({Key::Up});
    EXPECT_GT(the_box()->vsp, 0);
    EXPECT_EQ(plays(snd_jump), 0);
}

TEST_F(BoxMovement, TheJumpSoundNeverPlaysOverItselfNorWithTheSoundOff) {
    start_on_floor();
    frame({Key::Up});
    EXPECT_EQ(plays(snd_jump), 1);
    frames(60);
    // The test machine keeps a sound "playing" until stopped: the second jump goes silently.
    frame({Key::Up});
    EXPECT_DOUBLE_EQ(the_box()->vsp, -4.5);
    EXPECT_EQ(plays(snd_jump), 1);
    frames(60);
    machine.audio.stop_all();
    globals.sound = 0;
    frame({Key::Up});
    EXPECT_DOUBLE_EQ(the_box()->vsp, -4.5);
    EXPECT_EQ(plays(snd_jump), 0);
}

TEST_F(BoxMovement, PressingDownOnAThinPlatformDropsThroughItOntoTheFloor) {
    // A thin platform 48 units above the floor; the box stands on it.
    const double shelf = kFloor - 48;
    start({placed("obj_box", 100, shelf - 8), placed("obj_ground_collision_jump_thru", 64, shelf, 8, 1),
           placed("obj_ground_collision", 0, kFloor, 30, 1)});
    frames(10);
    EXPECT_DOUBLE_EQ(feet(), shelf) << "the platform holds the box up";
    frame({Key::Down});
    EXPECT_GT(feet(), shelf + 3 - 1e-9) << "three units down at once, then on with gravity";
    frames(60);
    EXPECT_GT(feet(), kFloor - 1);
    EXPECT_LE(feet(), kFloor);
}

TEST_F(BoxMovement, ADropAtASeamWithRockKeepsTheBoxOnTopAndFreeToMove) {
    // A thin platform meets a block of rock at the same height, 48 units above the floor. A
    // drop that would put any part of the box into the rock is refused; wholly over the thin
    // platform, beside the rock, the box still drops.
    const double shelf = kFloor - 48;
    struct Case {
        const char* name;
        double thin_x, rock_x; // each six cells wide
        double box_x;
        bool drops;
    };
    const std::vector<Case> cases = {
        {"thin left of rock, box across the seam", 64, 160, 160, false},
        {"thin right of rock, box across the seam", 160, 64, 160, false},
        {"thin left of rock, box just touching the rock", 64, 160, 154, false},
        {"thin left of rock, box clear of the rock", 64, 160, 150, true},
        {"thin right of rock, box clear of the rock", 160, 64, 168, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start({placed("obj_box", c.box_x, shelf - 8), placed("obj_ground_collision_jump_thru", c.thin_x, shelf, 6, 1),
               placed("obj_ground_collision", c.rock_x, shelf, 6, 3), placed("obj_ground_collision", 0, kFloor, 30, 1)});
        frames(5);
        ASSERT_DOUBLE_EQ(feet(), shelf);
        frame({Key::Down});
        frames(30);
        if (c.drops) {
            EXPECT_DOUBLE_EQ(feet(), kFloor) << "through the platform onto the floor";
            continue;
        }
        frame({Key::Down});
        frames(30);
        EXPECT_DOUBLE_EQ(feet(), shelf) << "two presses leave the box standing on top";
        const double x0 = the_box()->x;
        frames(10, {c.rock_x > c.thin_x ? Key::Right : Key::Left});
        EXPECT_NEAR(std::fabs(the_box()->x - x0), 20, 1e-9) << "it walks on over the rock";
    }
}

TEST_F(BoxMovement, PressingDownOnPlainGroundDoesNothing) {
    start_on_floor();
    frames(3, {Key::Down});
    frames(3);
    EXPECT_DOUBLE_EQ(the_box()->y, kStanding);
}

TEST_F(BoxMovement, CreationFlushesTexturesAndStartsEveryGlobalAfresh) {
    start_on_floor();
    globals.life = 7;
    globals.HEALTH_IN_WATER = 3;
    EXPECT_EQ(video.flushes, 1);
    world->restart_room();
    frame();
    EXPECT_EQ(video.flushes, 2);
    EXPECT_EQ(globals.life, 1);
    EXPECT_DOUBLE_EQ(globals.HEALTH_IN_WATER, 10);
    // Its companions come with it, once.
    EXPECT_EQ(world->count(kinds.id_of<box::obj_box_eye_animation>()), 1);
    EXPECT_EQ(world->count(kinds.id_of<box::obj_box_health_in_water>()), 1);
}

} // namespace
} // namespace box_tests

namespace box_tests {
namespace {

TEST_F(BoxMovement, AFallDownATallShaftLandsOnGroundThatWasAsleep) {
    // The floor lies far below the first screen and sleeps, and the culling pass, with the view
    // left at the top, puts it back to sleep every 11th frame however often something woke it.
    struct Case {
        const char* name;
        double vsp; // the box's speed as the fall begins
        double thin_y; // a thin platform on the way down, or 0 for none
    };
    const std::vector<Case> cases = {
        {"from rest, gravity up to the fall limit", 0, 0},
        {"at the fall limit from the start", 10, 0},
        {"faster than any fall, far more than a cell a frame", 90, 0},
        {"onto a thin platform half way down", 10, 1600},
    };
    const double floor_y = 3800;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<eng::PlacedInstance> room = {placed("obj_box", 100, 40), placed("obj_ground_collision", 0, floor_y, 30, 1)};
        if (c.thin_y > 0) room.push_back(placed("obj_ground_collision_jump_thru", 64, c.thin_y, 8, 1));
        start(room, 480, 4000);
        for (eng::Instance* i : world->everything())
            if (i->is(world->kind_of<terrain::obj_ground_collision>())) world->set_active(*i, false);
        the_box()->vsp = c.vsp;
        const double landing = c.thin_y > 0 ? c.thin_y : floor_y;
        for (int f = 1; f <= 600 && the_box(); ++f) {
            if (f % 11 == 0) shell::script_render(*world);
            frame();
        }
        ASSERT_NE(the_box(), nullptr);
        EXPECT_DOUBLE_EQ(feet(), landing) << "the box stands on the ground it fell onto";
    }
}

} // namespace
} // namespace box_tests
