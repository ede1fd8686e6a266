#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/frame_pacer.hpp"

namespace {

constexpr double kTick = 1.0 / 60;

// Steps a pacer asks for over `seconds` of frame callbacks at `hz`, each stamped up to
// `jitter` seconds late (alternating, as a busy browser's are).
long steps_over(double hz, double seconds, double jitter = 0) {
    app::FramePacer pacer;
    long steps = 0;
    const long frames = std::lround(hz * seconds);
    // The end is included: ten seconds at 60 Hz make 601 calls, from 0 to 10.
    for (long i = 0; i <= frames; ++i) steps += pacer.due(i / hz + (i % 2 ? jitter : 0), kTick);
    return steps;
}

} // namespace

TEST(FramePacer, SixtyStepsASecondWhateverTheDisplay) {
    struct Case {
        const char* name;
        double hz, jitter;
    };
    const std::vector<Case> cases = {
        {"60 Hz", 60, 0},          {"60 Hz with a millisecond of jitter", 60, 0.001},
        {"59.94 Hz television", 59.94, 0}, {"75 Hz", 75, 0},
        {"120 Hz", 120, 0},        {"144 Hz", 144, 0.0005},
        {"240 Hz", 240, 0},        {"30 Hz: two steps a picture", 30, 0},
        {"20 Hz: three steps a picture", 20, 0},
    };
    for (const Case& c : cases) {
        // The first call's step comes on top of the elapsed time's.
        EXPECT_NEAR(steps_over(c.hz, 10, c.jitter), 601, 2) << c.name;
    }
}

TEST(FramePacer, ASixtyHertzDisplayStepsOncePerPictureDespiteJitter) {
    app::FramePacer pacer;
    pacer.due(0, kTick);
    for (int i = 1; i < 600; ++i) {
        // Gaps between pictures shrink to about 14.3 ms, less than a tick of 16.7, yet each must
        // still give one step.
        const double late = (i % 3 == 0 ? 0.0012 : i % 3 == 1 ? -0.0012 : 0);
        ASSERT_EQ(pacer.due(i * kTick + late, kTick), 1) << "picture " << i;
    }
}

TEST(FramePacer, ASlowMachineCatchesUpALittleAndDropsTheRest) {
    app::FramePacer pacer(4);
    EXPECT_EQ(pacer.due(100.0, kTick), 1) << "the first call draws at once";
    EXPECT_EQ(pacer.due(100.5, kTick), 4) << "half a second behind: only the catch-up allowed";
    // Of the 30 ticks in that half second four were played. One new tick plus at most one kept
    // makes two.
    EXPECT_EQ(pacer.due(100.5 + kTick, kTick), 2) << "at most one tick of the dropped time is kept";
    EXPECT_EQ(pacer.due(100.0, kTick), 0) << "a clock that went back owes nothing";
    EXPECT_EQ(pacer.due(100.0 + kTick, kTick), 1);
    EXPECT_EQ(pacer.due(200, 0), 0) << "no step length, no steps";
}

// The window's loop sleeps for what the pacer says is left until the next step, less a
// millisecond, and spends half a millisecond on each frame: it keeps sixty steps a second.
TEST(FramePacer, ALoopThatSleepsForWhatIsLeftKeepsTheRate) {
    app::FramePacer pacer;
    double now = 0;
    long steps = 0;
    while (now < 10) {
        const int due = pacer.due(now, kTick);
        steps += due;
        now += 0.0005 * due;
        const double wait = pacer.wait(kTick);
        EXPECT_LE(wait, kTick);
        now += wait > 0.002 ? wait - 0.001 : 0.0001;
    }
    EXPECT_NEAR(steps, 600, 2);
}
