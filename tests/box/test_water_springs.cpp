// The spring step and the smoothing behind the water's waves, with hand-worked numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <tuple>
#include <vector>

#include "terrain/water.hpp"
#include "test_water_fixture.hpp"

namespace water_tests {
namespace {

using terrain::array_smooth_1d;
using terrain::numeric_springing;

// The water's own spring: no damping, 8 cycles a second, time scale 0.2, at rest at 0.
std::pair<double, double> water_step(double x, double v, double fps = 60) {
    return numeric_springing(x, v, 0, 0, 8, 0.2, fps);
}

TEST(WaterSpring, OneStepWithTheWatersValues) {
    const double k = stiffness();
    EXPECT_NEAR(k, 0.0281, 5e-5);
    struct Case {
        const char* name;
        double x, v, want_x, want_v;
    };
    for (const Case& c : {Case{"displaced at rest", 1, 0, 1 / (1 + k), -k / (1 + k)},
                          Case{"moving through rest", 0, 1, 1 / (1 + k), 1 / (1 + k)},
                          Case{"a trough rising", 2, -0.5, 1.5 / (1 + k), (-0.5 - 2 * k) / (1 + k)},
                          Case{"at rest", 0, 0, 0, 0}}) {
        SCOPED_TRACE(c.name);
        auto [x, v] = water_step(c.x, c.v);
        EXPECT_NEAR(x, c.want_x, 1e-12);
        EXPECT_NEAR(v, c.want_v, 1e-12);
    }
}

TEST(WaterSpring, ALoneNodeSwingsWithAPeriodOfAbout37AndAHalfFramesAndSlowlyLosesHeight) {
    double x = 1, v = 0;
    std::vector<int> rises;   // frames where it crosses rest going up
    std::vector<double> peaks; // heights of its highest points
    double prev = x, prev_prev = x;
    for (int f = 1; f <= 200; ++f) {
        std::tie(x, v) = water_step(x, v);
        if (prev < 0 && x >= 0) rises.push_back(f);
        if (f >= 2 && prev > prev_prev && prev > x) peaks.push_back(prev);
        prev_prev = prev;
        prev = x;
    }
    ASSERT_GE(rises.size(), 4u);
    const double period = static_cast<double>(rises.back() - rises.front()) / static_cast<double>(rises.size() - 1);
    EXPECT_NEAR(period, 37.5, 1);
    ASSERT_GE(peaks.size(), 3u);
    for (std::size_t i = 1; i < peaks.size(); ++i) {
        EXPECT_LT(peaks[i], peaks[i - 1]);
        // Each swing keeps a bit over half its height: it rings for a while, it does not die at once.
        EXPECT_NEAR(peaks[i] / peaks[i - 1], 0.59, 0.03);
    }
}

TEST(WaterSpring, DampingAndTargetAreHonoured) {
    // Critically damped, it creeps back to rest and never overshoots.
    double x = 1, v = 0;
    for (int f = 0; f < 300; ++f) {
        std::tie(x, v) = numeric_springing(x, v, 0, 1, 8, 0.2, 60);
        ASSERT_GE(x, 0) << "frame " << f;
    }
    EXPECT_NEAR(x, 0, 1e-3);
    // Resting on its target it stays there, wherever the target is.
    auto [tx, tv] = numeric_springing(5, 0, 5, 0.3, 8, 0.2, 60);
    EXPECT_NEAR(tx, 5, 1e-12);
    EXPECT_NEAR(tv, 0, 1e-12);
    // Pulled towards a target above, it starts moving that way.
    auto [ux, uv] = numeric_springing(0, 0, 1, 0, 8, 0.2, 60);
    EXPECT_GT(ux, 0);
    EXPECT_GT(uv, 0);
}

TEST(WaterSpring, AFasterRoomTakesSmallerSteps) {
    // At 30 frames per second each step covers twice the time, so the pull is four times k.
    auto [x30, v30] = water_step(1, 0, 30);
    const double k30 = 4 * stiffness();
    EXPECT_NEAR(x30, 1 / (1 + k30), 1e-12);
    EXPECT_NEAR(v30, -k30 / (1 + k30), 1e-12);
}

TEST(WaterSpring, NoFrameRateOrNoTimeLeavesTheNodeAsItIs) {
    for (double fps : {0.0, -60.0}) {
        auto [x, v] = water_step(2, 0.5, fps);
        EXPECT_EQ(x, 2);
        EXPECT_EQ(v, 0.5);
    }
    auto [x, v] = numeric_springing(2, 0.5, 0, 0, 8, 0, 60);
    EXPECT_EQ(x, 2);
    EXPECT_EQ(v, 0.5);
}

// A surface steps every node with the spring worked out once; a wave must not drift from the
// one-node step by a single bit, or replays would part ways.
TEST(WaterSpring, TheSurfacesSpringGivesTheSameBitsAsTheOneNodeStep) {
    struct Spring {
        double damping, frequency, time, fps;
    };
    for (const Spring& s : {Spring{0, 8, 0.2, 60}, Spring{0.3, 3.7, 0.45, 30}, Spring{1.5, 12, 1, 144},
                            Spring{0, 8, 0, 60}, Spring{0, 8, 0.2, 0}}) {
        const terrain::Spring spring(s.damping, s.frequency, s.time, s.fps);
        double x = 1.75, v = -0.3, x1 = x, v1 = v;
        for (int frame = 0; frame < 500; ++frame) {
            const double target = frame % 7 == 0 ? 0.5 : 0;
            std::tie(x, v) = numeric_springing(x, v, target, s.damping, s.frequency, s.time, s.fps);
            std::tie(x1, v1) = spring.step(x1, v1, target);
            ASSERT_EQ(x, x1) << "frame " << frame << ", frequency " << s.frequency;
            ASSERT_EQ(v, v1) << "frame " << frame << ", frequency " << s.frequency;
        }
    }
}

TEST(WaterSmoothing, AveragesNeighboursWithAFixedDivisorAndLeavesTheInputAlone) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        std::vector<double> in;
        int radius;
        std::vector<double> want; // NaN: the entry must stay NaN
    };
    const std::vector<Case> cases = {
        {"interior and both ends keep dividing by 3", {3, 6, 9, 12}, 1, {3, 6, 9, 7}},
        {"a lone entry loses two thirds", {9}, 1, {3}},
        {"a non-number is copied and added to nobody", {3, nan, 9}, 1, {1, nan, 3}},
        {"radius 2 reaches two each way", {5, 0, 0, 0, 0}, 2, {1, 1, 1, 0, 0}},
        {"radius 0 copies", {1, -2, 3}, 0, {1, -2, 3}},
        {"a negative radius copies", {1, -2, 3}, -1, {1, -2, 3}},
        {"an empty list stays empty", {}, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<double> before = c.in;
        const std::vector<double> out = array_smooth_1d(c.in, c.radius);
        ASSERT_EQ(out.size(), c.want.size());
        for (std::size_t i = 0; i < out.size(); ++i) {
            if (std::isnan(c.want[i])) EXPECT_TRUE(std::isnan(out[i])) << i;
            else EXPECT_NEAR(out[i], c.want[i], 1e-12) << i;
        }
        ASSERT_EQ(c.in.size(), before.size());
        for (std::size_t i = 0; i < before.size(); ++i) {
            if (std::isnan(before[i])) EXPECT_TRUE(std::isnan(c.in[i]));
            else EXPECT_EQ(c.in[i], before[i]);
        }
    }
}

TEST(WaterSmoothing, ReadsOnlyTheOriginalValues) {
    // Worked in place from the last entry, the first would see a smoothed second; it must not.
    const std::vector<double> out = array_smooth_1d({0, 0, 9}, 1);
    EXPECT_NEAR(out[2], 3, 1e-12);
    EXPECT_NEAR(out[1], 3, 1e-12);
    EXPECT_NEAR(out[0], 0, 1e-12);
}

} // namespace
} // namespace water_tests
