// Ground, thin platforms, ladders and the static hazards: their shapes and how they are drawn.
#include "box/box_fixture.hpp"

namespace box_tests {
namespace {

// Checks level scenery placed with whole-number scales: its collision box stretches with the
// scale, while its picture is repeated in steps of 16 units. The tests that look at the art run
// one frame first, so that the recording video has sprites to read back. The last test drops the
// box onto a thin platform and lets it settle.
class LevelPieces : public BoxTest {};

TEST_F(LevelPieces, ScaledPiecesCollideAsStretchedRectangles) {
    start({placed("obj_ground_collision", 32, 100, 3, 2), placed("obj_ground_collision_jump_thru", 200, 50, 4, 1),
           placed("obj_ladder", 300, 10, 1, 5), placed("obj_red_line", 0, 300, 5, 1)});
    struct Case {
        eng::KindId kind;
        eng::Box box;
    };
    // Each far edge is the place plus size times scale. The platform is 16 x 3, so four across end
    // at 200 + 64 = 264; the ladder, five high, ends at 10 + 80 = 90.
    for (const Case& c : {Case{kinds.id_of<terrain::obj_ground_collision_jump_thru>(), {200, 50, 264, 53}},
                          Case{kinds.id_of<terrain::obj_ladder>(), {300, 10, 316, 90}},
                          Case{kinds.id_of<world::obj_red_line>(), {0, 300, 80, 304}}}) {
        const eng::Instance* i = world->first(c.kind);
        ASSERT_NE(i, nullptr);
        const eng::Box b = i->bbox();
        EXPECT_DOUBLE_EQ(b.left, c.box.left) << world->registry().def(c.kind).name;
        EXPECT_DOUBLE_EQ(b.top, c.box.top) << world->registry().def(c.kind).name;
        EXPECT_DOUBLE_EQ(b.right, c.box.right) << world->registry().def(c.kind).name;
        EXPECT_DOUBLE_EQ(b.bottom, c.box.bottom) << world->registry().def(c.kind).name;
    }
    // The thin platform counts as ground, and the ladder as a ladder of any kind.
    EXPECT_EQ(world->count(kinds.id_of<terrain::obj_ground_collision>()), 2);
    EXPECT_EQ(world->count(kinds.id_of<terrain::par_ladder>()), 1);
}

TEST_F(LevelPieces, GroundIsTiledWithGrassOnTopNotStretched) {
    start({placed("obj_ground_collision", 32, 100, 3, 2)});
    frame();
    auto top = video.of(machine.assets.sprite("sp_ground"));
    auto inner = video.of(machine.assets.sprite("sp_ground_inner"));
    // The sizes are asserted first because the loop indexes both lists. A scale of 3 x 2 gives
    // three grass tiles at y 100 and three inner ones a row lower, at x 32, 48 and 64.
    ASSERT_EQ(top.size(), 3u);
    ASSERT_EQ(inner.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(top[i].x, 32 + 16 * i);
        EXPECT_DOUBLE_EQ(top[i].y, 100);
        EXPECT_DOUBLE_EQ(inner[i].x, 32 + 16 * i);
        EXPECT_DOUBLE_EQ(inner[i].y, 116);
        EXPECT_EQ(top[i].xscale, 1);
        EXPECT_EQ(inner[i].yscale, 1);
    }
}

TEST_F(LevelPieces, PlatformsLaddersAndRedLinesRepeatTheirArt) {
    start({placed("obj_ground_collision_jump_thru", 200, 50, 4, 1), placed("obj_ladder", 300, 10, 1, 5),
           placed("obj_red_line", 0, 300, 5, 1)});
    frame();
    struct Case {
        const char* sprite;
        std::size_t copies;
        double last_x, last_y;
    };
    // The last of n copies lies n - 1 steps from the start: 200 + 3 x 16 = 248 for the platform,
    // 10 + 4 x 16 = 74 for the ladder.
    for (const Case& c : {Case{"sp_ground_jump_thru", 4, 248, 50}, Case{"sp_ladder", 5, 300, 74},
                          Case{"sp_red_line", 5, 64, 300}}) {
        auto drawn = video.of(machine.assets.sprite(c.sprite));
        ASSERT_EQ(drawn.size(), c.copies) << c.sprite;
        EXPECT_DOUBLE_EQ(drawn.back().x, c.last_x) << c.sprite;
        EXPECT_DOUBLE_EQ(drawn.back().y, c.last_y) << c.sprite;
    }
}

TEST_F(LevelPieces, ABoxFallingOntoAThinPlatformRestsOnIt) {
    // Dropped from above onto a thin platform, the box comes to rest on its top edge.
    start({placed("obj_box", 232, 0), placed("obj_ground_collision_jump_thru", 200, 80, 4, 1)});
    frames(60);
    // A bottom edge past 80 would mean the box sank in or fell through; 79 or less, that it was
    // still in the air.
    EXPECT_LE(the_box()->bbox().bottom, 80);
    EXPECT_GT(the_box()->bbox().bottom, 79);
}

} // namespace
} // namespace box_tests
