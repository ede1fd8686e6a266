// Climbing: a ladder 64 units tall standing on the floor, the box at its foot.
#include "box/box_fixture.hpp"
#include "engine/real.hpp"

namespace box_tests {
namespace {

using plat::Key;

constexpr double kLadderTop = kFloor - 64;

class BoxLadder : public BoxTest {
protected:
    // The base goes first, because the room needs the kinds and sprites it registers. The ladder
    // covers x 92 to 108 and y 136 to 200, around the box's 93 to 107.
    void SetUp() override {
        BoxTest::SetUp();
        start({placed("obj_box", 100, kStanding), placed("obj_ladder", 92, kLadderTop, 1, 4),
               placed("obj_ground_collision", 0, kFloor, 30, 1)});
    }
};

TEST_F(BoxLadder, HoldingTheLadderKeyClimbsLettingGoSlidesBackDown) {
    frames(10, {Key::L});
    EXPECT_EQ(the_box()->ladder, 1);
    EXPECT_NEAR(the_box()->y, kStanding - 15, 1e-9);
    frame();
    EXPECT_EQ(the_box()->ladder, 1) << "still on the ladder, sliding";
    EXPECT_NEAR(the_box()->y, kStanding - 13.5, 1e-9);
    // The remaining 13.5 units take nine frames at 1.5; the other frames show that the floor holds
    // the box.
    frames(20);
    EXPECT_DOUBLE_EQ(the_box()->y, kStanding);
}

TEST_F(BoxLadder, JumpOnTheLadderLetsGoButTheClimbSpeedHoldsForThatFrame) {
    frames(10, {Key::L});
    const double y = the_box()->y;
    frame({Key::L, Key::Up});
    EXPECT_EQ(the_box()->ladder, 0);
    EXPECT_NEAR(the_box()->y, y - 1.5, 1e-9);
    EXPECT_EQ(plays(snd_jump), 0) << "no ground under it, so no jump at all";
    frame();
    // The climb's -1.5 plus one step of gravity, 0.2.
    EXPECT_NEAR(the_box()->vsp, -1.3, 1e-9) << "gravity has it again";
}

TEST_F(BoxLadder, JumpAtTheFootOfTheLadderSoundsButClimbsInsteadOfJumping) {
    frame({Key::L, Key::Up});
    EXPECT_EQ(the_box()->ladder, 0);
    // The ground below allows the sound, but the climb speed of 1.5 replaces the jump's 4.5.
    EXPECT_NEAR(the_box()->y, kStanding - 1.5, 1e-9);
    EXPECT_EQ(plays(snd_jump), 1);
}

TEST_F(BoxLadder, HoldingOnAtTheTopBobsAroundTheLaddersEnd) {
    // At 1.5 a frame the 64 units take about 43 frames, so the count below begins with the box
    // already at the top.
    frames(60, {Key::L});
    double highest = 1e9, lowest = -1e9;
    int entries = 0, last = the_box()->ladder;
    for (int f = 0; f < 120; ++f) {
        frame({Key::L});
        highest = std::min(highest, feet());
        lowest = std::max(lowest, feet());
        if (the_box()->ladder == 1 && last == 0) ++entries;
        last = the_box()->ladder;
    }
    EXPECT_GE(highest, kLadderTop - 8);
    EXPECT_LE(lowest, kLadderTop + 2);
    EXPECT_GE(entries, 3);
}

TEST_F(BoxLadder, ALadderJustBelowCountsAsNear) {
    frame();
    EXPECT_EQ(the_box()->touching_ladder, 1);
    // Standing on a ledge whose ladder starts ten units down is still near; further is not.
    struct Case {
        double gap;
        int near;
    };
    // The feet are at 200. Ten units lower they would reach 210, which is inside a ladder that
    // starts at 209 but just short of overlapping one at 210.
    for (Case c : {Case{9, 1}, Case{10, 0}}) {
        start({placed("obj_box", 100, kStanding), placed("obj_ladder", 92, kFloor + c.gap, 1, 2),
               placed("obj_ground_collision", 0, kFloor, 30, 1)});
        frame();
        EXPECT_EQ(the_box()->touching_ladder, c.near) << "gap " << c.gap;
    }
}

} // namespace
} // namespace box_tests
