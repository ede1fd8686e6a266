// Electro bars, their switch and the status sign: random speeds, the sweep between markers, the
// switch that turns every bar off (with one crack per bar kind), the fade, and what still hurts.
#include <set>

#include "engine/real.hpp"
#include "world/electro.hpp"
#include "world/test_pieces_fixture.hpp"

namespace pieces_tests {
namespace {

// Exercises the moving electro bars together with the switches that put them out and the sign that
// reports them. Each test builds a room, advances it frame by frame through the fixture and reads
// the live instances, moving the box by hand where a touch is needed. A touched switch takes
// electro_bar_status from 1 to 0 on both bar kinds; such a bar loses 0.02 of its image_alpha a
// frame, still moving and hurting, until it is gone. Pointers into a room die when start()
// replaces the world, so values that must outlast it are copied first.
class ElectroBars : public PiecesTest {
protected:
    // Both bar kinds, a switch off to the side and the sign; the box on the floor to the left.
    void start_with_bars(std::vector<eng::PlacedInstance> more = {}) {
        // Two bars of one kind and one of the other, with two switches: one touch should therefore
        // give 2 cracks, one per kind, but 2 x 2 = 4 sparks. The box starts at x 40, well clear of
        // the switch that covers 200 to 216.
        std::vector<eng::PlacedInstance> p = {
            placed("obj_ground_collision", 0, kFloor, 40, 1), placed("obj_box", 40, kStanding),
            placed("obj_electro_bar", 300, 50),               placed("obj_electro_bar", 340, 50),
            placed("obj_electro_bar_vertical", 400, 20),      placed("obj_electro_bar_switch", 200, 184),
            placed("obj_electro_bar_switch", 500, 300),       placed("obj_electro_bar_status_indicator", 20, 20)};
        for (auto& m : more) p.push_back(std::move(m));
        start(p);
    }
    // Puts the box's middle over the centre of the 16 wide switch at x 200. The touch is found
    // when the next frame runs, so a frame() has to follow before anything is checked.
    void step_onto_switch() { the_box()->x = 208; }
    eng::Instance* indicator() const { return first("obj_electro_bar_status_indicator"); }
};

// The set gathers all 80 draws, so a speed that is missing and one that does not belong both fail
// the same comparison.
TEST_F(ElectroBars, EachBarDrawsItsSpeedFromTheSixAndStartsDownOrRight) {
    std::vector<eng::PlacedInstance> p;
    for (int i = 0; i < 40; ++i) {
        p.push_back(placed("obj_electro_bar", 20.0 * i, 20));
        p.push_back(placed("obj_electro_bar_vertical", 20.0 * i, 300));
    }
    start(p, "level_1", 1000, 400);
    std::set<double> seen;
    for (auto* bar : world->all<world::obj_electro_bar>()) {
        EXPECT_EQ(bar->electro_bar_status, 1);
        EXPECT_DOUBLE_EQ(bar->vspeed, bar->e_speed);
        EXPECT_EQ(bar->hspeed, 0);
        seen.insert(bar->e_speed);
    }
    for (auto* bar : world->all<world::obj_electro_bar_vertical>()) {
        EXPECT_DOUBLE_EQ(bar->hspeed, bar->e_speed);
        EXPECT_EQ(bar->vspeed, 0);
        seen.insert(bar->e_speed);
    }
    EXPECT_EQ(seen, (std::set<double>{0.5, 0.8, 1.1, 1.4, 1.7, 2})) << "80 bars show all six speeds, and no other";

    // The same seed draws the same speeds.
    std::vector<double> first_run;
    // Copied out as numbers, because the second start() destroys the world that owns these bars.
    // The comparison also needs all() to list the bars in the same order in both rooms.
    for (auto* bar : world->all<world::obj_electro_bar>()) first_run.push_back(bar->e_speed);
    // The speeds are drawn while the room is built, so the reseed has to come before start(). The
    // two runs agree only if the machine began from this same seed for the first room.
    machine.rng.reseed(7);
    start(p, "level_1", 1000, 400);
    std::vector<double> again;
    for (auto* bar : world->all<world::obj_electro_bar>()) again.push_back(bar->e_speed);
    EXPECT_EQ(first_run, again);
}

TEST_F(ElectroBars, EachBarKindTurnsAtItsOwnMarkersAtItsOwnSpeed) {
    start({placed("obj_electro_bar", 100, 100), placed(shell::turn_markers("electro_bar").negative, 100, 100),
           placed("obj_electro_bar_vertical", 300, 100), placed(shell::turn_markers("electro_bar_vertical").negative, 300, 100),
           // Each on the other's marker: neither turns.
           placed("obj_electro_bar", 500, 100), placed(shell::turn_markers("electro_bar_vertical").negative, 500, 100),
           placed("obj_electro_bar_vertical", 100, 300), placed(shell::turn_markers("electro_bar").negative, 100, 300)});
    // One frame is enough, as each bar already overlaps a marker. A negative marker sends a bar up
    // or left at the speed it drew, so the expected value is -e_speed and not a fixed number.
    frame();
    auto bars = world->all<world::obj_electro_bar>();
    auto standing = world->all<world::obj_electro_bar_vertical>();
    EXPECT_DOUBLE_EQ(bars[0]->vspeed, -bars[0]->e_speed);
    EXPECT_DOUBLE_EQ(standing[0]->hspeed, -standing[0]->e_speed);
    EXPECT_DOUBLE_EQ(bars[1]->vspeed, bars[1]->e_speed);
    EXPECT_DOUBLE_EQ(standing[1]->hspeed, standing[1]->e_speed);
    // Both bars go to one spot where a positive marker of each family is then created. Each
    // overlaps its own marker and the other's at once, and must still end up at plus its own
    // e_speed.
    bars[0]->y = 300;
    bars[0]->x = 300;
    standing[0]->x = 300;
    standing[0]->y = 300;
    world->create(world->registry().find(shell::turn_markers("electro_bar").positive), 300, 300);
    world->create(world->registry().find(shell::turn_markers("electro_bar_vertical").positive), 300, 300);
    frame();
    EXPECT_DOUBLE_EQ(bars[0]->vspeed, bars[0]->e_speed);
    EXPECT_DOUBLE_EQ(standing[0]->hspeed, standing[0]->e_speed);
}

TEST_F(ElectroBars, TheFirstTouchOfASwitchCracksOncePerBarKindAndTheBarsAreGone50FramesLater) {
    start_with_bars();
    frames(3);
    EXPECT_EQ(indicator()->sprite_index, sprite_id("sp_status_indicator_DANGER"));
    step_onto_switch();
    frame();
    EXPECT_EQ(plays("snd_electro_bar_switch"), 2) << "one crack for each bar kind in the room";
    for (auto* bar : world->all<world::obj_electro_bar>()) EXPECT_EQ(bar->electro_bar_status, 0);
    for (auto* bar : world->all<world::obj_electro_bar_vertical>()) EXPECT_EQ(bar->electro_bar_status, 0);
    // Both switches show safe; each got a spark per bar kind.
    for (eng::Instance* s : all("obj_electro_bar_switch")) EXPECT_EQ(s->sprite_index, sprite_id("sp_swtich_1_SAFE"));
    EXPECT_EQ(count("obj_switch_animation"), 4);

    // Staying on the switch cracks no more, but keeps sparking while faded bars remain.
    frame();
    EXPECT_EQ(plays("snd_electro_bar_switch"), 2);
    // Read a frame after the touch, so the test does not depend on whether the sign or the switch
    // runs first within a frame.
    EXPECT_EQ(indicator()->sprite_index, sprite_id("sp_status_indicator_SAFE"));
    the_box()->x = 40;
    // The frame of the touch does not fade. The frame after it and these 48 make 49, and 1 - 49 x
    // 0.02 leaves an alpha of 0.02; one more frame uses that up.
    frames(48);
    EXPECT_EQ(count("obj_electro_bar") + count("obj_electro_bar_vertical"), 3) << "49 frames after: still fading";
    EXPECT_NEAR(first("obj_electro_bar")->image_alpha, 0.02, 1e-9);
    frame();
    EXPECT_EQ(count("obj_electro_bar") + count("obj_electro_bar_vertical"), 0) << "gone 50 frames after the switch";

    // Once they are gone a switch does nothing at all.
    frames(10);
    const int sparks = count("obj_switch_animation");
    step_onto_switch();
    frames(5);
    EXPECT_EQ(plays("snd_electro_bar_switch"), 2);
    // Sparks still playing may end during these frames, so the count may fall but must not rise.
    EXPECT_LE(count("obj_switch_animation"), sparks);
    EXPECT_EQ(indicator()->sprite_index, sprite_id("sp_status_indicator_SAFE"));
}

TEST_F(ElectroBars, AFadingBarKeepsMovingAndStillHurts) {
    // A bar sweeping down onto the box, already switched off.
    start({placed("obj_ground_collision", 0, kFloor, 40, 1), placed("obj_box", 100, kStanding),
           placed("obj_electro_bar", 92, 150), placed("obj_electro_bar_switch", 400, 184)});
    auto* bar = world->first<world::obj_electro_bar>();
    // A fixed speed replaces the random one so that distances are known: 10 frames at 2 take the
    // bar from y 150 to 170, and 10 fades of 0.02 leave 0.8. After 12 frames its lower edge is at
    // 190, inside the box, which spans 184 to 200.
    bar->e_speed = 2;
    bar->vspeed = 2;
    bar->electro_bar_status = 0;
    const double y0 = bar->y;
    frames(10);
    EXPECT_NEAR(bar->y, y0 + 20, 1e-9) << "a fading bar keeps its sweep";
    EXPECT_NEAR(bar->image_alpha, 0.8, 1e-9);
    frames(2);
    EXPECT_EQ(the_box(), nullptr) << "touched while fading, the box breaks";
}

TEST_F(ElectroBars, AGoneBarHurtsNoMore) {
    start({placed("obj_ground_collision", 0, kFloor, 40, 1), placed("obj_box", 100, kStanding),
           placed("obj_electro_bar", 92, 100)});
    auto* bar = world->first<world::obj_electro_bar>();
    // Held still, so that the place it vanishes from is known.
    bar->vspeed = 0;
    bar->electro_bar_status = 0;
    frames(50);
    EXPECT_EQ(count("obj_electro_bar"), 0);
    // Had it lived on, the box would have walked into it now.
    the_box()->y = 108;
    // With its middle at y 108 the box covers 100 to 116, the very span the bar had. A touch would
    // take life from 1 to 0.
    frames(5);
    ASSERT_NE(the_box(), nullptr);
    EXPECT_EQ(globals.life, 1);
}

TEST_F(ElectroBars, WithOneBarKindTheSwitchCracksOnce) {
    start({placed("obj_ground_collision", 0, kFloor, 40, 1), placed("obj_box", 40, kStanding),
           placed("obj_electro_bar_vertical", 400, 20), placed("obj_electro_bar_switch", 200, 184),
           placed("obj_electro_bar_status_indicator", 20, 20)});
    frame();
    EXPECT_EQ(first("obj_electro_bar_status_indicator")->sprite_index, sprite_id("sp_status_indicator_DANGER"));
    the_box()->x = 208;
    frame();
    // One kind and one switch give one crack and one spark.
    EXPECT_EQ(plays("snd_electro_bar_switch"), 1);
    EXPECT_EQ(count("obj_switch_animation"), 1);
}

TEST_F(ElectroBars, WithoutBarsTheSignShowsSafeAndTheSwitchDoesNothing) {
    // The box stands on the switch from the first frame, so a touch does take place; it has no
    // effect because there is no bar to turn off.
    start({placed("obj_ground_collision", 0, kFloor, 40, 1), placed("obj_box", 208, kStanding),
           placed("obj_electro_bar_switch", 200, 184), placed("obj_electro_bar_status_indicator", 20, 20)});
    frames(3);
    EXPECT_EQ(first("obj_electro_bar_status_indicator")->sprite_index, sprite_id("sp_status_indicator_SAFE"));
    EXPECT_EQ(first("obj_electro_bar_switch")->sprite_index, sprite_id("sp_swtich_1"));
    EXPECT_EQ(count("obj_switch_animation"), 0);
    EXPECT_EQ(plays("snd_electro_bar_switch"), 0);
}

TEST_F(ElectroBars, WithTheSoundOffTheSwitchWorksSilently) {
    globals.sound = 0;
    start_with_bars();
    step_onto_switch();
    frame();
    EXPECT_EQ(plays("snd_electro_bar_switch"), 0);
    EXPECT_EQ(world->first<world::obj_electro_bar>()->electro_bar_status, 0);
    EXPECT_EQ(world->first<world::obj_electro_bar_vertical>()->electro_bar_status, 0);
}

TEST_F(ElectroBars, TheSparkPlaysOnceAndLeavesEverySwitchSafe) {
    start({placed("obj_electro_bar_switch", 100, 100), placed("obj_electro_bar_switch", 200, 100)});
    // Created directly, with no bar or box in the room, so the new look of both switches can come
    // only from the spark, though it stands at just one of them.
    world->create<world::obj_switch_animation>(100, 100);
    // Six images at 0.6 a frame: the spark lasts about ten frames, and the switches keep their
    // look until it is over.
    int lived = 0;
    // 6 / 0.6 is 10 frames; an eleventh is allowed because ten floating point additions of 0.6 may
    // land just short of 6. The limit of 20 ends the loop if the spark stays.
    while (count("obj_switch_animation") > 0 && lived < 20) {
        for (eng::Instance* s : all("obj_electro_bar_switch")) EXPECT_EQ(s->sprite_index, sprite_id("sp_swtich_1"));
        frame();
        ++lived;
    }
    EXPECT_GE(lived, 10);
    EXPECT_LE(lived, 11);
    for (eng::Instance* s : all("obj_electro_bar_switch")) EXPECT_EQ(s->sprite_index, sprite_id("sp_swtich_1_SAFE"));
}

} // namespace
} // namespace pieces_tests
