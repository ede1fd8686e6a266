// The box in water: slow moves, a gentle sink, the entry brake, the splash, breath and
// drowning. The pool fills the room from y 104 down to the floor at 200.
#include "box/box_fixture.hpp"
#include "terrain/water.hpp"
#include "engine/real.hpp"

namespace box_tests {
namespace {

using plat::Key;

constexpr double kSurface = 104;

class BoxSwimming : public BoxTest {
protected:
    void SetUp() override {
        BoxTest::SetUp();
        sprite("sp_water", 16, 16, 0, 0, 0, 0, 15, 15);
        sprite("mask_water", 16, 16, 0, 0, 0, 0, 15, 15);
    }
    // The box at (x, y) over or in a still pool (no random ripples) that ends at x 240; dry
    // floor continues to the right of it. The water comes after the box, so its sweep sees
    // the box where this frame has moved it.
    void start_with_pool(double box_y, double box_x = 100) {
        eng::PlacedInstance water = placed("obj_water", 0, kSurface, 15, 6);
        eng::PropertyValue still;
        still.number = 0;
        water.properties.push_back({"disturbance", still});
        start({placed("obj_box", box_x, box_y), water, placed("obj_ground_collision", 0, kFloor, 30, 1)});
    }
    terrain::obj_water* pool() const { return world->first<terrain::obj_water>(); }
};

TEST_F(BoxSwimming, InWaterTheBoxMovesAtHalfAUnitAndSinksAtSixTenths) {
    start_with_pool(150);
    frames(3);
    EXPECT_EQ(the_box()->player_place, "water");
    EXPECT_NEAR(the_box()->vsp, 0.6, 1e-9);
    const double x = the_box()->x, y = the_box()->y;
    frames(10, {Key::Right});
    EXPECT_NEAR(the_box()->x - x, 5, 1e-9);
    EXPECT_NEAR(the_box()->y - y, 6, 1e-9);
    EXPECT_EQ(the_box()->movespeed, 0.5);
}

TEST_F(BoxSwimming, UnderWaterOnTheFloorItStillJumpsWithTheFull4Point5) {
    start_with_pool(kStanding);
    frames(5);
    const double y = the_box()->y;
    frame({Key::Up});
    EXPECT_DOUBLE_EQ(the_box()->vsp, -4.5);
    EXPECT_DOUBLE_EQ(the_box()->y, y - 4.5);
}

TEST_F(BoxSwimming, AFallIntoWaterKeepsItsSpeedForFiveFramesThenBrakesToASink) {
    start_with_pool(20);
    std::vector<double> speeds;
    int entry = -1;
    for (int f = 0; f < 120 && speeds.size() < 10; ++f) {
        frame();
        if (entry < 0 && the_box()->player_place == "water") entry = f;
        if (entry >= 0) speeds.push_back(the_box()->vsp);
    }
    ASSERT_EQ(speeds.size(), 10u);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(speeds[i], speeds[0], 1e-9) << "water frame " << i;
    EXPECT_GT(speeds[0], 2);
    EXPECT_NEAR(speeds[4], 0.2, 1e-9);
    EXPECT_NEAR(speeds[5], 0.4, 1e-9);
    for (int i = 6; i < 10; ++i) EXPECT_NEAR(speeds[i], 0.6, 1e-9);
    EXPECT_EQ(the_box()->run_once, 0) << "the brake acts once per stay";
}

TEST_F(BoxSwimming, CrossingTheSurfacePushesTheNodeUnderTheBoxsMiddle) {
    start_with_pool(20);
    box::obj_box* b = the_box();
    while (b->is_water_surface_collision == 0 && world->frame() < 100) frame();
    ASSERT_EQ(b->is_water_surface_collision, 1);
    const double d = (b->y - b->yprevious) / 3;
    const eng::Box bb = b->bbox();
    const terrain::obj_water* w = pool();
    const int node = static_cast<int>(std::lround(((bb.left + bb.right) / 2 - w->x) / w->width() * w->nodes));
    for (int i = 0; i < w->nodes; ++i) {
        // Pushed once by the water's own sweep and once by the box's overlap with the water.
        const double want = i == node ? 2 * d : 0;
        EXPECT_NEAR(w->vspd.at(static_cast<std::size_t>(i)), want, 1e-9) << "node " << i;
    }
}

TEST_F(BoxSwimming, OneSplashPerEntryAndALateOneWhenTheSoundComesOn) {
    start_with_pool(20);
    frames(40);
    EXPECT_EQ(plays(snd_into_water), 1);

    machine.audio.stop_all();
    globals.sound = 0;
    start_with_pool(20);
    frames(40);
    EXPECT_EQ(plays(snd_into_water), 0);
    globals.sound = 1;
    frame();
    EXPECT_EQ(plays(snd_into_water), 1);
    frames(5);
    EXPECT_EQ(plays(snd_into_water), 1);
}

TEST_F(BoxSwimming, BreathRunsOutAfterAbout1000FramesAndTheLevelRestarts100FramesLater) {
    start_with_pool(kStanding);
    auto* meter = world->first<box::obj_box_health_in_water>();
    frames(20);
    EXPECT_TRUE(eng::req(meter->alpha, 1)) << "the meter fades in within 20 frames";
    frames(960);
    ASSERT_NE(the_box(), nullptr);
    EXPECT_EQ(box::breath_level(globals.HEALTH_IN_WATER), 1);
    int died = -1; // frames run when the box was found gone
    for (int f = 981; f <= 1010 && died < 0; ++f) {
        frame();
        if (!the_box()) died = f;
    }
    EXPECT_EQ(died, 1000) << "a hundredth of the breath a frame, from 10";
    EXPECT_LE(globals.HEALTH_IN_WATER, eng::kTolerance);
    EXPECT_EQ(plays(snd_death), 1);
    frames(99);
    EXPECT_EQ(the_box(), nullptr);
    frame();
    ASSERT_NE(the_box(), nullptr);
    EXPECT_DOUBLE_EQ(globals.HEALTH_IN_WATER, 10);
    EXPECT_EQ(plays(snd_death), 1);
}

TEST_F(BoxSwimming, OnLandTheBreathComesBackWithoutAnUpperClamp) {
    start_with_pool(kStanding, 300); // on the dry floor beside the pool
    globals.HEALTH_IN_WATER = 9.99;
    frame();
    EXPECT_NEAR(globals.HEALTH_IN_WATER, 10.01, 1e-9);
    frames(3);
    EXPECT_NEAR(globals.HEALTH_IN_WATER, 10.01, 1e-9);
    EXPECT_EQ(box::breath_level(globals.HEALTH_IN_WATER), 10);
}

TEST_F(BoxSwimming, TheFallingEyesSinkSlowlyInWater) {
    start({placed("obj_box", 100, 150), placed("obj_spike", 92, 142), placed("obj_water", 0, kSurface, 15, 6),
           placed("obj_ground_collision", 0, kFloor, 30, 1)});
    frames(2);
    auto* eyes = world->first<box::obj_box_die_eyes_fall>();
    ASSERT_NE(eyes, nullptr);
    frames(5);
    EXPECT_EQ(eyes->player_place, "water");
    EXPECT_NEAR(eyes->vsp, 0.6, 1e-9);
}

} // namespace
} // namespace box_tests
