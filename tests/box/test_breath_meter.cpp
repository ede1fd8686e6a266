// The breath meter: which fill level a breath shows, and how the meter fades.
#include "box/box_fixture.hpp"
#include "engine/real.hpp"

namespace box_tests {
namespace {

TEST(BreathLevel, IsTheBreathRoundedUpAtMostTen) {
    struct Case {
        double breath;
        int level;
    };
    // The edges matter: 9.01 already shows ten, 10.02 is held at ten, 0.005 still shows one, and a
    // breath below zero shows none.
    const Case cases[] = {{10, 10}, {10.02, 10}, {9.01, 10}, {9, 9}, {8.999, 9}, {5.5, 6}, {1, 1},
                          {0.005, 1}, {0, 0}, {-0.01, 0}};
    for (const Case& c : cases) EXPECT_EQ(box::breath_level(c.breath), c.level) << c.breath;
    // Nine hundredths off a full breath a hundred times over lands on 9 within the tolerance.
    double b = 10;
    // A hundred rounded steps may end a hair above 9, which a plain rounding up would show as 10.
    for (int i = 0; i < 100; ++i) b -= 0.01;
    EXPECT_EQ(box::breath_level(b), 9);
}

class BreathMeter : public BoxTest {};

TEST_F(BreathMeter, DrawsTheLevelThenTheShellAtTheTopRight) {
    struct Case {
        double breath;
        const char* level; // nullptr: the shell alone
    };
    for (const Case& c : {Case{9, "sp_box_health_9"}, Case{9.01, "sp_box_health_10"}, Case{10.02, "sp_box_health_10"},
                          Case{0.5, "sp_box_health_1"}, Case{0, nullptr}}) {
        SCOPED_TRACE(c.breath);
        // The meter alone: with no box, nothing changes the breath or the meter's opacity.
        start({placed("obj_box_health_in_water", 0, 0)});
        // An opacity that is neither 0 nor 1 shows that both sprites take it from the meter.
        world->first<box::obj_box_health_in_water>()->alpha = 0.3;
        globals.HEALTH_IN_WATER = c.breath;
        frame();
        const int shell = machine.assets.sprite("sp_box_health_shell");
        ASSERT_FALSE(video.sprites.empty());
        // The last sprite of the frame lies over the others, so the shell covers the level.
        EXPECT_EQ(video.sprites.back().sprite, shell);
        std::size_t levels = 0;
        // Sums over the eleven level sprites, so a second level, or the level 0 sprite at no
        // breath, would be noticed.
        for (int i = 0; i <= 10; ++i) levels += video.of(machine.assets.sprite("sp_box_health_" + std::to_string(i))).size();
        if (!c.level) {
            EXPECT_EQ(levels, 0u);
            continue;
        }
        EXPECT_EQ(levels, 1u);
        auto drawn = video.of(machine.assets.sprite(c.level));
        ASSERT_EQ(drawn.size(), 1u);
        for (const SpriteDraw& d : {drawn[0], video.sprites.back()}) {
            EXPECT_DOUBLE_EQ(d.x, 384);
            EXPECT_DOUBLE_EQ(d.y, 19);
            EXPECT_DOUBLE_EQ(d.xscale, 0.7);
            EXPECT_DOUBLE_EQ(d.yscale, 0.8);
            EXPECT_DOUBLE_EQ(d.alpha, 0.3);
        }
    }
}

TEST_F(BreathMeter, OnLandItFadesOutIn200FramesAndStopsAtNothing) {
    start({placed("obj_box", 100, kStanding), placed("obj_ground_collision", 0, kFloor, 30, 1)});
    auto* meter = world->first<box::obj_box_health_in_water>();
    ASSERT_NE(meter, nullptr);
    EXPECT_EQ(meter->alpha, 0);
    // The meter begins unseen, so it is made opaque by hand. It then loses 0.005 a frame, and 199
    // frames leave 0.005.
    meter->alpha = 1;
    frames(199);
    EXPECT_TRUE(eng::rgt(meter->alpha, 0));
    frame();
    EXPECT_TRUE(eng::req(meter->alpha, 0));
    frames(10);
    // Without a stop at zero, ten more frames would bring it to -0.05.
    EXPECT_TRUE(eng::req(meter->alpha, 0));
    EXPECT_FALSE(video.of(machine.assets.sprite("sp_box_health_shell")).empty()) << "drawn even when unseen";
}

TEST_F(BreathMeter, AfterTheBoxIsGoneItKeepsItsOpacity) {
    start({placed("obj_box", 100, kStanding), placed("obj_ground_collision", 0, kFloor, 30, 1)});
    auto* meter = world->first<box::obj_box_health_in_water>();
    meter->alpha = 0.5;
    the_box()->destroy();
    // With the box alive on land the meter would lose 0.1 in this time. Twenty frames also stay
    // short of the 100 between a death and its restart, so the pointer still holds.
    frames(20);
    EXPECT_DOUBLE_EQ(meter->alpha, 0.5);
}

} // namespace
} // namespace box_tests
