// Blades, spears, the crusher and the moving spike: how each starts, spins and turns at its
// family's markers, the speed overrides that wait for the first marker, and what hurts.
#include "engine/real.hpp"
#include "world/blades.hpp"
#include "world/test_pieces_fixture.hpp"

namespace pieces_tests {
namespace {

// Tests the moving and standing hazards and the block that carries the box, by placing them beside
// markers, running frames and comparing position, speed and angle with sums worked out by hand. A
// negative marker sends a mover left or up and a positive one right or down, each for its own
// family of kinds. Tables of cases run the same steps over many kinds, and the axis helpers let
// one body of code serve sideways and upright movers. The rising block has its own fixture, whose
// room some tests replace with another. Y grows downwards throughout.
enum class Axis { H, V };

double along(const eng::Instance& i, Axis a) { return a == Axis::H ? i.hspeed : i.vspeed; }
// Gives a reference into the instance itself, so it is good only while that instance lives.
double& pos(eng::Instance& i, Axis a) { return a == Axis::H ? i.x : i.y; }

class Hazards : public PiecesTest {};

// Puts one of each kind in a single row, so that first() finds the very instance whose starting x
// the case index gives.
TEST_F(Hazards, EachKindStartsWithItsOwnVelocityAndSpin) {
    struct Case {
        const char* kind;
        double dx, dy, turn; // a frame
    };
    const std::vector<Case> cases = {
        {"obj_blade", 1, 0, -10},          {"obj_blade_3", 1, 0, -15},
        {"obj_blade_BIG_4x4", 0.7, 0, -2.3}, {"obj_blade_2_VERTICAL", 0, 1, -10},
        {"obj_blade_4_VERTICAL", 0, 1, -10}, {"obj_blade_6_VERTICAL", 0, 1, -10},
        {"obj_blade_BIG_7x7", 0, 0, -1},   {"obj_spear", 0, 1, 0},
        {"obj_all_spear_small", 0, 1, 0},  {"obj_crusher", 0, 0.5, 0},
        {"obj_spike_animated", 0, 0.5, 0}, {"obj_raising_ground_block_16x32", 0, 0.5, 0},
        // The pieces that stay where they are placed.
        {"obj_blade_2", 0, 0, 0}, {"obj_blade_3_VERTICAL", 0, 0, 0}, {"obj_blade_4", 0, 0, 0},
        {"obj_blade_5", 0, 0, 0}, {"obj_blade_5_VERTICAL", 0, 0, 0}, {"obj_blade_6", 0, 0, 0},
        {"obj_blade_BIG_3x3", 0, 0, 0}, {"obj_all_spear", 0, 0, 0}, {"obj_all_spear_medium", 0, 0, 0},
        {"obj_spear_bottom_up", 0, 0, 0}, {"obj_all_spear_bottom_up", 0, 0, 0},
        {"obj_all_spear_bottom_up_small_6_blocks", 0, 0, 0},
    };
    std::vector<eng::PlacedInstance> row;
    for (std::size_t i = 0; i < cases.size(); ++i) row.push_back(placed(cases[i].kind, 20 + 24.0 * i, 100));
    start(row, "level_1", 1000, 400);
    // Twelve frames turn a speed per frame into a distance. The 0.7 blade, third in the row,
    // starts at 20 + 48 = 68 and should reach 76.4, turned by 12 x -2.3 = -27.6 degrees.
    frames(12);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        eng::Instance* p = first(c.kind);
        ASSERT_NE(p, nullptr) << c.kind;
        EXPECT_NEAR(p->x, 20 + 24.0 * i + 12 * c.dx, 1e-9) << c.kind;
        EXPECT_NEAR(p->y, 100 + 12 * c.dy, 1e-9) << c.kind;
        EXPECT_NEAR(p->image_angle, 12 * c.turn, 1e-9) << c.kind;
    }
    // The moving spears hold their glint on the first image.
    for (const char* spear : {"obj_spear", "obj_all_spear_small"}) {
        EXPECT_EQ(first(spear)->image_speed, 0) << spear;
        EXPECT_EQ(first(spear)->image_index, 0) << spear;
    }
}

// One moving kind, the marker family that turns it, the axis it moves on and its speed per frame
// without a sign.
struct Family {
    const char* kind;
    const char* markers;
    Axis axis;
    double speed;
};

const std::vector<Family> kFamilies = {
    {"obj_blade", "blade", Axis::H, 1},
    {"obj_blade_3", "blade", Axis::H, 1},
    {"obj_blade_BIG_4x4", "blade", Axis::H, 0.7},
    {"obj_blade_2_VERTICAL", "blade_vertical", Axis::V, 1},
    {"obj_blade_4_VERTICAL", "blade_vertical", Axis::V, 1},
    {"obj_blade_6_VERTICAL", "blade_vertical", Axis::V, 1},
    {"obj_spear", "spear", Axis::V, 1},
    {"obj_all_spear_small", "spear", Axis::V, 1},
    {"obj_crusher", "crusher", Axis::V, 0.5},
    {"obj_spike_animated", "spike_animated", Axis::V, 0.5},
    {"obj_raising_ground_block_16x32", "raising_ground_block", Axis::V, 0.5},
};

TEST_F(Hazards, MarkersTurnOnlyTheirOwnFamily) {
    for (const Family& f : kFamilies) {
        SCOPED_TRACE(f.kind);
        // One mover on its own negative marker, one on a marker of another family.
        const char* stranger = std::string(f.markers) == "spear" ? "crusher" : "spear";
        // The stranger is the spear marker, or the crusher's when the mover is itself of the spear
        // family. The names are compared through std::string because == on two char pointers
        // compares addresses, not text.
        start({placed(f.kind, 100, 100), placed(negative(f.markers), 100, 100), placed(f.kind, 300, 100),
               placed(negative(stranger), 300, 100), placed(positive(f.markers), 500, 300)});
        frame();
        std::vector<eng::Instance*> movers = all(f.kind);
        ASSERT_EQ(movers.size(), 2u);
        EXPECT_NEAR(along(*movers[0], f.axis), -f.speed, 1e-9);
        EXPECT_NEAR(along(*movers[1], f.axis), f.speed, 1e-9) << "turned by another family's marker";
        // Carried onto the positive marker, it heads right or down again.
        movers[0]->x = 500;
        // Placed by hand on the far marker rather than flown there, which keeps the test to two
        // frames. The speed must change sign and keep its size.
        movers[0]->y = 300;
        frame();
        EXPECT_NEAR(along(*movers[0], f.axis), f.speed, 1e-9);
    }
}

TEST_F(Hazards, AMoverPatrolsBetweenItsMarkersWithoutFlickering) {
    struct Case {
        const char* kind;
        const char* markers;
        Axis axis;
    };
    for (const Case& c : {Case{"obj_blade", "blade", Axis::H}, Case{"obj_blade_2_VERTICAL", "blade_vertical", Axis::V},
                          Case{"obj_crusher", "crusher", Axis::V}}) {
        SCOPED_TRACE(c.kind);
        // Markers at 0 and 200 along the axis; the mover starts at 50 between them.
        auto at = [&](double along_axis) { return c.axis == Axis::H ? std::pair{along_axis, 100.0} : std::pair{100.0, along_axis}; };
        // at() sets a distance along the mover's own axis and keeps the other coordinate at 100,
        // so that mover and markers stay in line whichever way it moves.
        auto [mx, my] = at(50);
        auto [px, py] = at(0);
        auto [nx, ny] = at(200);
        start({placed(c.kind, mx, my), placed(positive(c.markers), px, py), placed(negative(c.markers), nx, ny)});
        eng::Instance* m = first(c.kind);
        ASSERT_NE(m, nullptr);
        // Both extremes start beyond any position on the path, so the first frame replaces them.
        double low = 1e9, high = -1e9;
        int turns = 0;
        double last = along(*m, c.axis);
        for (int i = 0; i < 1200; ++i) {
            frame();
            low = std::min(low, pos(*m, c.axis));
            high = std::max(high, pos(*m, c.axis));
            // Signs are compared between neighbouring frames. A mover that flipped back and forth
            // while still overlapping its marker would add a turn each frame and end far above the
            // expected few.
            if (eng::sign(along(*m, c.axis)) != eng::sign(last)) ++turns;
            last = along(*m, c.axis);
        }
        // It first overlaps a marker one step past the marker's edge, and turns right there.
        const double step = std::fabs(last);
        const eng::Box body = m->bbox();
        // How far the body reaches before and behind its position depends on where the sprite's
        // origin lies: 8 and 8 for a round blade with its origin in the middle, 16 and 0 for the
        // crusher with its origin at the top left.
        const double ahead = c.axis == Axis::H ? body.right - m->x : body.bottom - m->y;
        const double behind = c.axis == Axis::H ? m->x - body.left : m->y - body.top;
        // For the sideways blade the top is 200 - 8 + 1 = 193. The low end counts from 16, the far
        // edge of the marker at 0, and gives 16 + 8 - 1 = 23.
        EXPECT_NEAR(high, 200 - ahead + step, 1e-6);
        EXPECT_NEAR(low, 16 + behind - step, 1e-6);
        // Each trip of 170 units (at 1 or 0.5 a frame) turns it once, never back and forth.
        const int expected = static_cast<int>(1200 * step / (high - low + step));
        // For the blade, 1200 / 171 is cut to 7. The tolerance of one covers the shorter first
        // trip, which starts at 50, and the trip cut off at the end.
        EXPECT_NEAR(turns, expected, 1);
    }
}

TEST_F(Hazards, WithoutAMarkerAheadAMoverKeepsGoing) {
    start({placed("obj_blade", 100, 100), placed("obj_spear", 300, 100)}, "level_1", 640, 400);
    // 600 frames at 1 take both from 100 to 700, past the right edge at 640 and the bottom at 400:
    // leaving the room neither stops nor removes them.
    frames(600);
    EXPECT_DOUBLE_EQ(first("obj_blade")->x, 700);
    EXPECT_DOUBLE_EQ(first("obj_spear")->y, 700);
}

TEST_F(Hazards, TheBigBladeRollsClockwiseRightAndCounterclockwiseLeft) {
    // The blade starts between its two markers and meets the negative one first. The loops below
    // wait for a change of direction and end only because these markers lie in its path.
    start({placed("obj_blade_BIG_4x4", 100, 100), placed(negative("blade"), 150, 100), placed(positive("blade"), 60, 100)});
    auto* blade = world->first<world::obj_blade_BIG_4x4>();
    ASSERT_NE(blade, nullptr);
    frames(10);
    EXPECT_EQ(blade->clock_wise, 1);
    EXPECT_NEAR(blade->image_angle, -23, 1e-9) << "clockwise while it moves right";
    // On to the negative marker: back it comes, rolling the other way.
    while (blade->hspeed > 0) frame();
    // The loop stops in the very frame of the turn, so the spin's direction must change together
    // with hspeed and not a frame later.
    EXPECT_EQ(blade->clock_wise, 0);
    // Taken after the turn, since the angle so far depends on how many frames the way to the
    // marker took. From here ten frames add 10 x 2.3 = 23 degrees.
    const double angle = blade->image_angle;
    frames(10);
    EXPECT_NEAR(blade->image_angle, angle + 23, 1e-9);
    EXPECT_LT(blade->hspeed, 0);
    while (blade->hspeed < 0) frame();
    EXPECT_EQ(blade->clock_wise, 1);
}

TEST_F(Hazards, TheGiantBladeReversesItsSpinEvery360FramesItIsAwake) {
    start({placed("obj_blade_BIG_7x7", 100, 100), placed("obj_blade_BIG_7x7", 300, 100)});
    std::vector<eng::Instance*> blades = all("obj_blade_BIG_7x7");
    auto* awake = static_cast<world::obj_blade_BIG_7x7*>(blades[0]);
    auto* sleeper = static_cast<world::obj_blade_BIG_7x7*>(blades[1]);
    // Stops one frame short of the change, so that together with the next frame it pins the
    // reversal to frame 360 exactly.
    frames(359);
    EXPECT_EQ(awake->rotation_speed, 1);
    EXPECT_NEAR(awake->image_angle, -359, 1e-9) << "clockwise, a degree a frame";
    frame();
    EXPECT_EQ(awake->rotation_speed, -1) << "6 seconds at 60 frames a second";
    // The second blade sleeps through 100 frames (culled, say), which it does not count.
    world->set_active(*sleeper, false);
    // Both blades have reversed once at frame 360. The awake one goes on to 460 here, while the
    // sleeper's own count stays at 360.
    frames(100);
    world->set_active(*sleeper, true);
    // The awake blade is now at 460 + 259 = 719 and turns on the next frame. The sleeper has then
    // reached only 360 + 260 = 620, so it needs 100 more: 99 without a change and one that brings
    // it.
    frames(259);
    EXPECT_EQ(awake->rotation_speed, -1);
    frame();
    EXPECT_EQ(awake->rotation_speed, 1);
    EXPECT_EQ(sleeper->rotation_speed, -1);
    frames(99);
    EXPECT_EQ(sleeper->rotation_speed, -1);
    frame();
    EXPECT_EQ(sleeper->rotation_speed, 1);
}

// The override is given as a property on the placed instance, under a field name that differs
// between kinds. It must not show until a marker is met: the crusher goes down at 0.5, comes back
// at 0.4 and then goes down again at 0.4.
TEST_F(Hazards, AnOverriddenSpeedWaitsForTheFirstMarker) {
    struct Case {
        const char* kind;
        const char* field;
        double override_speed, default_speed;
        const char* markers;
    };
    for (const Case& c : {Case{"obj_blade_6_VERTICAL", "v_speed", 0.4, 1, "blade_vertical"},
                          Case{"obj_all_spear_small", "v_speed", 0.4, 1, "spear"},
                          Case{"obj_crusher", "v_speed", 0.4, 0.5, "crusher"},
                          Case{"obj_blade_4_VERTICAL", "move_speed", 0.5, 1, "blade_vertical"}}) {
        SCOPED_TRACE(c.kind);
        start({with(placed(c.kind, 100, 100), c.field, c.override_speed), placed(negative(c.markers), 100, 200),
               placed(positive(c.markers), 100, 20)});
        eng::Instance* m = first(c.kind);
        ASSERT_NE(m, nullptr);
        int frames_down = 0;
        // Checked before every frame of the first trip, so an override that took hold early would
        // be caught. The frame limit ends the loop if no marker turns the mover, and the
        // expectation after it then fails on the sign.
        while (eng::rgt(m->vspeed, 0) && frames_down < 1000) {
            EXPECT_NEAR(m->vspeed, c.default_speed, 1e-9);
            frame();
            ++frames_down;
        }
        EXPECT_NEAR(m->vspeed, -c.override_speed, 1e-9);
        // The same counter runs on, so 3000 limits both trips together.
        while (eng::rlt(m->vspeed, 0) && frames_down < 3000) {
            frame();
            ++frames_down;
        }
        EXPECT_NEAR(m->vspeed, c.override_speed, 1e-9) << "the override holds both ways";
    }
}

TEST_F(Hazards, EveryHazardBreaksTheBoxButTheRisingBlockAndMarkersDoNot) {
    for (const char* kind : {"obj_blade", "obj_blade_2", "obj_blade_2_VERTICAL", "obj_blade_3", "obj_blade_3_VERTICAL",
                             "obj_blade_4", "obj_blade_4_VERTICAL", "obj_blade_5", "obj_blade_5_VERTICAL",
                             "obj_blade_6", "obj_blade_6_VERTICAL", "obj_blade_BIG_3x3", "obj_blade_BIG_4x4",
                             "obj_blade_BIG_7x7", "obj_spear", "obj_all_spear", "obj_all_spear_medium",
                             "obj_all_spear_small", "obj_spear_bottom_up", "obj_all_spear_bottom_up",
                             "obj_all_spear_bottom_up_small_6_blocks", "obj_crusher", "obj_spike_animated"}) {
        SCOPED_TRACE(kind);
        // The hazard overlaps the box from the start, whether its origin is at its corner or in
        // its middle: the box covers 92 to 108 by 184 to 200, and a 16 unit piece covers 94 to 110
        // by 180 to 196, or 86 to 102 by 172 to 188.
        start({placed("obj_box", 100, kStanding), placed("obj_ground_collision", 0, kFloor, 40, 1), placed(kind, 94, 180)});
        frame();
        EXPECT_EQ(globals.life, 0);
        // The touch takes life to 0 in the first frame, but the box is removed only by the end of
        // the second, so the two are checked a frame apart.
        frame();
        EXPECT_EQ(the_box(), nullptr) << "the box broke apart";
    }
    // Standing on the rising block among markers hurts nothing.
    start({placed("obj_box", 108, kStanding), placed("obj_raising_ground_block_16x32", 100, kFloor),
           placed(negative("blade"), 100, 180), placed(positive("crusher"), 100, 180)});
    // The two markers overlap the box all this while, and the block moves beneath it.
    frames(30);
    ASSERT_NE(the_box(), nullptr);
    // Life was 0 at the end of the loop above, so this also shows that entering a room with a box
    // brings it back to 1.
    EXPECT_EQ(globals.life, 1);
}

// Gives each test a block already on its path and a box riding it. A test that calls start() again
// replaces that room, and must look up block anew before using it, since the old pointer belongs
// to the world just destroyed.
class RisingBlock : public PiecesTest {
protected:
    // A block with its top at y 200 between markers at 134..150 and 260..276, the box on it.
    void SetUp() override {
        // Has to run first: it registers the kinds and adds the sprites that start() needs.
        PiecesTest::SetUp();
        start({placed("obj_raising_ground_block_16x32", 100, 200), placed(positive("raising_ground_block"), 100, 134),
               placed(negative("raising_ground_block"), 100, 260), placed("obj_box", 108, kStanding)});
        block = first("obj_raising_ground_block_16x32");
    }
    eng::Instance* block = nullptr;
};

TEST_F(RisingBlock, CarriesTheBoxDownAndUpWithoutLettingItSinkIn) {
    ASSERT_NE(block, nullptr);
    // Lowest on the screen means the greatest y, so lowest is gathered with max and highest with
    // min.
    double lowest = 0, highest = 1e9;
    for (int i = 0; i < 600; ++i) {
        frame();
        ASSERT_NE(the_box(), nullptr);
        // Equality in every frame covers both ways of failing: a box left hanging when the block
        // sinks, and one the block pushes into when it rises.
        EXPECT_NEAR(the_box()->bbox().bottom, block->bbox().top, 1e-9) << "frame " << i;
        lowest = std::max(lowest, block->y);
        highest = std::min(highest, block->y);
    }
    // It went both ways, the whole length of its path.
    EXPECT_GT(lowest, 228);
    EXPECT_LT(highest, 150);
}

TEST_F(RisingBlock, TheBoxCanJumpOffIt) {
    // By now the block is on its way down with the box, so the jump starts from moving ground. One
    // frame with the key down must be enough to launch it.
    frames(20);
    frame({plat::Key::Up});
    EXPECT_LT(the_box()->vsp, 0);
    frames(3);
    EXPECT_LT(the_box()->bbox().bottom, block->bbox().top - 5);
}

TEST_F(RisingBlock, LiftsABoxItRisesInto) {
    // The box stands on a thin ledge of ground beside the block's path; the block comes up under it.
    start({placed("obj_raising_ground_block_16x32", 100, 240), placed(positive("raising_ground_block"), 100, 100),
           placed(negative("raising_ground_block"), 100, 300), placed("obj_box", 108, kStanding),
           placed("obj_ground_collision", 112, kFloor)});
    block = first("obj_raising_ground_block_16x32");
    // A block starts out downwards, so it is sent up by hand. From 240 at 0.5 a frame its top
    // reaches the box's feet at 200 after 80 frames.
    block->vspeed = -0.5;
    for (int i = 0; i < 200; ++i) {
        frame();
        ASSERT_NE(the_box(), nullptr);
        // The ledge covers x 112 to 128 and holds up the right edge of the box, which spans 100 to
        // 116. Whichever is higher, ledge or block, sets the limit for its feet.
        EXPECT_LE(the_box()->bbox().bottom, std::min(block->bbox().top, kFloor) + 1e-9) << "frame " << i;
    }
    // After 200 frames the block's top is at 240 - 100 = 140, not yet at the marker that ends at
    // 116, so the box must be above 150.
    EXPECT_LT(the_box()->bbox().bottom, kFloor - 50) << "the block took the box up with it";
}

TEST_F(RisingBlock, ComingDownOnABoxOnTheFloorNeverBuriesItInTheGround) {
    // The block sinks onto the box standing on the floor, turns at its marker and rises again.
    start({placed("obj_ground_collision", 0, kFloor, 40, 1), placed("obj_raising_ground_block_16x32", 100, 100),
           placed(negative("raising_ground_block"), 100, kFloor), placed("obj_box", 108, kStanding)});
    block = first("obj_raising_ground_block_16x32");
    block->vspeed = 0.5;
    // The block's foot starts at 132, reaches the box's top at 184 after 104 frames and turns just
    // past 200. For a while it overlaps a box that has floor beneath it and nowhere to go down;
    // the frames left take it clear again.
    for (int i = 0; i < 240; ++i) {
        frame();
        ASSERT_NE(the_box(), nullptr);
        EXPECT_LE(the_box()->bbox().bottom, kFloor + 1e-9) << "frame " << i << ": pushed into the floor";
    }
    ASSERT_LT(block->bbox().bottom, the_box()->bbox().top) << "the block has gone back up";
    const double x = the_box()->x;
    // Being above the floor is not proof enough, as a box caught in something solid could not
    // walk. More than 10 units in 10 frames shows that it moves freely.
    frames(10, {plat::Key::Right});
    EXPECT_GT(the_box()->x, x + 10) << "the box walks away, it is not stuck";
}

TEST_F(RisingBlock, StopsTheBoxLikeAWall) {
    // The markers keep the block's top between about 165.5 and 168.5, so it stays beside the box,
    // which stands from 184 to 200, for the whole walk.
    start({placed("obj_ground_collision", 0, kFloor, 40, 1), placed("obj_raising_ground_block_16x32", 150, 168),
           placed(positive("raising_ground_block"), 150, 150), placed(negative("raising_ground_block"), 150, 200),
           placed("obj_box", 100, kStanding)});
    frames(60, {plat::Key::Right});
    // The box's right edge starts at 108 and may come up to the block's left side at 150, but not
    // past it.
    EXPECT_LE(the_box()->bbox().right, first("obj_raising_ground_block_16x32")->bbox().left);
}

} // namespace
} // namespace pieces_tests
