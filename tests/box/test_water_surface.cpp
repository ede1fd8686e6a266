// The water body's surface: its nodes, the banks, water stacked on water, crests under a
// ceiling, the limits of a wave, the shapes it lends the box, and how it draws.
#include <algorithm>
#include <cmath>

#include "engine/real.hpp"
#include "test_water_fixture.hpp"

namespace water_tests {
namespace {

TEST_F(WaterTest, NodesFollowTheWidthOnePerFourUnitsRoundedUp) {
    struct Case {
        const char* name;
        double xscale, yscale;
        int nodes;
        double width, height;
    };
    for (const Case& c : {Case{"one block", 1, 1, 4, 16, 16}, Case{"64 wide", 4, 2, 16, 64, 32},
                          Case{"100 wide from a map rectangle", 6.25, 1, 25, 100, 16},
                          Case{"a fractional width rounds up", 1.3, 1, 6, 20.8, 16},
                          Case{"two units wide", 0.125, 0.5, 1, 2, 8}}) {
        SCOPED_TRACE(c.name);
        start({pool(0, kSurface, c.xscale, c.yscale)});
        terrain::obj_water& w = water();
        EXPECT_EQ(w.nodes, c.nodes);
        EXPECT_DOUBLE_EQ(w.width(), c.width);
        EXPECT_DOUBLE_EQ(w.height(), c.height);
        EXPECT_DOUBLE_EQ(w.wave_max, c.height);
        EXPECT_EQ(w.ypos, std::vector<double>(static_cast<std::size_t>(c.nodes), 0.0));
        EXPECT_EQ(w.vspd, std::vector<double>(static_cast<std::size_t>(c.nodes), 0.0));
        // Even a body too narrow for waves runs and draws without harm.
        frames(3);
    }
}

TEST_F(WaterTest, A64UnitBodyHas16NodesFromBankToBankWhoseBanksNeverMove) {
    start({pool(32, kSurface)});
    terrain::obj_water& w = water();
    ASSERT_EQ(w.nodes, 16);
    EXPECT_DOUBLE_EQ(w.spacing(), 64.0 / 15);
    EXPECT_DOUBLE_EQ(w.node_x(0), 32);
    EXPECT_DOUBLE_EQ(w.node_x(15), 96);
    w.disturbance = 3; // a lively surface from the random kicks alone
    std::vector<double> moved(16, 0);
    for (int f = 0; f < 300; ++f) {
        frames(1);
        ASSERT_EQ(w.ypos.front(), 0) << "frame " << f;
        ASSERT_EQ(w.ypos.back(), 0) << "frame " << f;
        for (std::size_t i = 0; i < 16; ++i) moved[i] = std::max(moved[i], std::fabs(w.ypos[i]));
    }
    for (std::size_t i = 1; i < 15; ++i) EXPECT_GT(moved[i], 0.01) << "node " << i << " never rippled";
}

TEST_F(WaterTest, RandomKicksScaleWithTheBodysWidthAndSpareTheLeftBank) {
    struct Case {
        const char* name;
        double xscale, disturbance;
        int kicks;
    };
    for (const Case& c : {Case{"scale 4", 4, 1, 4}, Case{"scale 2.5 rounds to 3", 2.5, 1, 3},
                          Case{"scale 0.4 rounds to none", 0.4, 1, 0}, Case{"double disturbance", 2, 2, 4}}) {
        SCOPED_TRACE(c.name);
        start({pool(0, kSurface, c.xscale)});
        terrain::obj_water& w = water();
        w.disturbance = c.disturbance;
        w.smoothness = 1; // no smoothing: each kick stays where it landed
        w.freq = 0;       // and no spring pull on the velocities
        // Replays the kicks with the same random numbers: a node from 1 to nodes - 1, then a
        // tenth up or down.
        plat::Rng replay = machine.rng;
        std::vector<double> want(static_cast<std::size_t>(w.nodes), 0.0);
        for (int k = 0; k < c.kicks; ++k) {
            const long node = 1 + replay.whole(w.nodes - 2);
            want[static_cast<std::size_t>(node)] += replay.whole(1) == 0 ? 0.1 : -0.1;
        }
        frames(1);
        for (std::size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(w.vspd[i], want[i], 1e-12) << "node " << i;
        // Exactly that many kicks were drawn: the water took no more random numbers.
        EXPECT_EQ(machine.rng.next(), replay.next());
    }
}

TEST_F(WaterTest, EveryNodeButTheLeftBankGetsKicked) {
    start({pool()});
    terrain::obj_water& w = water();
    w.smoothness = 1;
    w.freq = 0;
    std::vector<int> kicked(16, 0);
    std::vector<double> before = w.vspd;
    for (int f = 0; f < 500; ++f) {
        frames(1);
        for (std::size_t i = 0; i < 16; ++i)
            if (w.vspd[i] != before[i]) ++kicked[i];
        before = w.vspd;
    }
    EXPECT_EQ(kicked[0], 0);
    // About 4 kicks a frame over 15 nodes: each is hit in roughly a quarter of the frames.
    for (std::size_t i = 1; i < 16; ++i) EXPECT_GT(kicked[i], 60) << "node " << i;
}

TEST_F(WaterTest, WaterRestingOnWaterKeepsTheSurfaceUnderneathFlat) {
    // The lower body is 128 wide; the upper one covers only its left part.
    struct Case {
        const char* name;
        double upper_x, upper_y; // the upper body is 64 x 32
        double covered_from, covered_to; // x range of the lower body's nodes kept flat
    };
    for (const Case& c : {Case{"stacked right on top", 0, kSurface - 32, 0, 64},
                          Case{"its top rows reach just above the surface", 32, kSurface - 1, 32, 96}}) {
        SCOPED_TRACE(c.name);
        start({pool(0, kSurface, 8, 2), pool(c.upper_x, c.upper_y)});
        terrain::obj_water& lower = water(0);
        lower.disturbance = 8;
        std::vector<double> moved(static_cast<std::size_t>(lower.nodes), 0);
        for (int f = 0; f < 300; ++f) {
            frames(1);
            for (std::size_t i = 0; i < moved.size(); ++i) moved[i] = std::max(moved[i], std::fabs(lower.ypos[i]));
        }
        for (int i = 1; i + 1 < lower.nodes; ++i) {
            const double nx = lower.node_x(i);
            if (nx >= c.covered_from && nx < c.covered_to)
                EXPECT_EQ(moved[static_cast<std::size_t>(i)], 0) << "node " << i << " under the upper body moved";
            else
                EXPECT_GT(moved[static_cast<std::size_t>(i)], 0.01) << "open node " << i << " never rippled";
        }
    }
}

TEST_F(WaterTest, ACrestIsCutDownUnderAnythingSolidOrOtherWaterAbove) {
    // Node 5 starts 4 units high; one spring step takes it to -4 / (1 + k). A ceiling whose
    // bottom lies `gap` units above the rest level cuts it a unit at a time until it clears.
    const double k = stiffness();
    const double sprung = -4 / (1 + k);
    struct Case {
        const char* name;
        const char* ceiling_kind; // nullptr: open sky
        double gap;
        bool solids_known;
        double want;
    };
    for (const Case& c : {Case{"open sky", nullptr, 0, true, sprung},
                          Case{"ground two units up", "obj_ground_collision", 2, true, sprung + 2},
                          Case{"ground resting on the surface", "obj_ground_collision", 0, true, sprung + 4},
                          Case{"ground far above", "obj_ground_collision", 10, true, sprung},
                          Case{"water two units up", "obj_water", 2, true, sprung + 2},
                          Case{"something that is not ground", "tw_rock", 2, true, sprung},
                          Case{"no solid kind known", "obj_ground_collision", 2, false, sprung}}) {
        SCOPED_TRACE(c.name);
        std::vector<eng::PlacedInstance> room{pool()};
        // A wide ceiling, 16 tall, its bottom edge `gap` above the surface.
        if (c.ceiling_kind) room.push_back(placed(c.ceiling_kind, 0, kSurface - c.gap - 16, 4, 1));
        start(room);
        terrain::obj_water& w = water();
        calm();
        if (!c.solids_known) w.solids = eng::kNoKind;
        w.ypos[5] = -4;
        frames(1);
        EXPECT_NEAR(w.ypos[5], c.want, 1e-9);
    }
}

TEST_F(WaterTest, NoNodeMovesFurtherThanTheBodysHeight) {
    start({pool(0, kSurface, 4, 0.25)}); // 4 units deep
    terrain::obj_water& w = water();
    ASSERT_DOUBLE_EQ(w.height(), 4);
    calm();
    w.ypos[5] = -50;
    w.ypos[9] = 50;
    frames(1);
    EXPECT_DOUBLE_EQ(w.ypos[5], -4);
    EXPECT_DOUBLE_EQ(w.ypos[9], 4);

    // A smaller limit holds both ways; a larger one never lets a trough below the bottom.
    w.wave_max = 2;
    w.ypos[5] = -50;
    w.ypos[9] = 50;
    frames(1);
    EXPECT_DOUBLE_EQ(w.ypos[5], -2);
    EXPECT_DOUBLE_EQ(w.ypos[9], 2);
    w.wave_max = 10;
    w.ypos[5] = -50;
    w.ypos[9] = 50;
    frames(1);
    EXPECT_DOUBLE_EQ(w.ypos[5], -10);
    EXPECT_DOUBLE_EQ(w.ypos[9], 4);

    // Violent stirring stays inside the limits every frame.
    w.wave_max = 4;
    w.disturbance = 200;
    for (int f = 0; f < 200; ++f) {
        frames(1);
        for (double p : w.ypos) ASSERT_TRUE(p >= -4 && p <= 4) << p << " at frame " << f;
    }
}

TEST_F(WaterTest, ANewNumberOfNodesStartsTheSurfaceFlat) {
    start({pool()});
    terrain::obj_water& w = water();
    frames(20);
    w.nodes = 8;
    frames(1);
    ASSERT_EQ(w.ypos.size(), 8u);
    ASSERT_EQ(w.vspd.size(), 8u);
    EXPECT_DOUBLE_EQ(w.spacing(), 64.0 / 7);
    // A room asking for no nodes at all gets still water, not a crash.
    w.nodes = -3;
    frames(2);
    EXPECT_TRUE(w.ypos.empty());
    w.push_at(10, 1);
}

TEST_F(WaterTest, BetweenFramesEveryBodyShowsTheBoxItsWaterMask) {
    start({pool(0, kSurface), pool(0, kSurface + 32), pool(100, kSurface)});
    for (terrain::obj_water* w : waters()) EXPECT_EQ(w->mask_index, mask_water);
    frames(3);
    for (terrain::obj_water* w : waters()) {
        EXPECT_EQ(w->mask_index, mask_water);
        // The box counts as in the water only from the mask's top, two rows per unit of
        // scale below the surface.
        EXPECT_DOUBLE_EQ(w->bbox().top, w->y + 4);
    }
}

TEST_F(WaterTest, DrawsTheBodyFromTheLiveSurfaceDownAndAGlimmerOnCrests) {
    start({pool()});
    terrain::obj_water& w = water();
    w.ypos[3] = -0.05; // a small crest: half-strength glimmer
    w.ypos[4] = -2;    // a tall crest: full strength
    w.ypos[6] = 1.5;   // a trough: none
    video.strips.clear();
    w.on_draw();
    ASSERT_EQ(video.strips.size(), 2u);
    const auto& body = video.strips[0];
    const auto& glimmer = video.strips[1];
    ASSERT_EQ(body.size(), 32u);
    ASSERT_EQ(glimmer.size(), 32u);
    for (std::size_t i = 0; i < 16; ++i) {
        SCOPED_TRACE(i);
        const double nx = w.node_x(static_cast<int>(i));
        const plat::Vertex& floor = body[2 * i];
        const plat::Vertex& top = body[2 * i + 1];
        EXPECT_DOUBLE_EQ(floor.x, nx);
        EXPECT_DOUBLE_EQ(floor.y, kSurface + 32);
        EXPECT_DOUBLE_EQ(top.x, nx);
        EXPECT_DOUBLE_EQ(top.y, kSurface + w.ypos[i]);
        EXPECT_EQ(top.color, (plat::Color{76, 76, 255}));
        EXPECT_DOUBLE_EQ(top.alpha, 0.4);
        EXPECT_DOUBLE_EQ(floor.alpha, 0.4);
        EXPECT_DOUBLE_EQ(glimmer[2 * i].y, kSurface + w.ypos[i] + 1);
        EXPECT_DOUBLE_EQ(glimmer[2 * i].alpha, 0);
        EXPECT_EQ(glimmer[2 * i + 1].color, plat::kWhite);
        EXPECT_DOUBLE_EQ(glimmer[2 * i + 1].y, kSurface + w.ypos[i]);
    }
    EXPECT_DOUBLE_EQ(glimmer[2 * 3 + 1].alpha, 0.5);
    EXPECT_DOUBLE_EQ(glimmer[2 * 4 + 1].alpha, 1);
    EXPECT_DOUBLE_EQ(glimmer[2 * 6 + 1].alpha, 0);
    EXPECT_DOUBLE_EQ(glimmer[2 * 0 + 1].alpha, 0);

    w.glimmer = 0;
    video.strips.clear();
    w.on_draw();
    EXPECT_EQ(video.strips.size(), 1u);
    // Its block sprite is for the map editor only.
    frames(1);
    EXPECT_EQ(video.sprites.size(), 0u);
}

} // namespace
} // namespace water_tests
