// Who touches the water and how they are told: the surface and body sweeps, the push on the
// waves, the pointer probe, and the box falling in.
#include "box/box_fixture.hpp"
#include "test_water_fixture.hpp"

namespace water_tests {
namespace {

tw_swimmer* swimmer(eng::World& w, std::size_t i = 0) { return w.all<tw_swimmer>().at(i); }

TEST_F(WaterTest, EachSwimmerIsToldOnceWhetherItTouchedTheSurface) {
    // The calm body's surface lies at y 100, its bottom at 132; a swimmer is 16 x 16 around its
    // position.
    struct Case {
        const char* name;
        double x, y, xscale;
        std::vector<int> touches; // the flag at each touch
    };
    const std::vector<Case> cases = {
        {"straddling the surface and the body", 20, 100, 1, {1}},
        {"one unit into the water", 20, 93, 1, {1}},
        {"resting on the surface", 20, 92, 1, {}},
        {"wholly in the body", 20, 115, 1, {0}},
        {"across many segments", 32, 100, 3, {1}},
        {"beside the body", -9, 115, 1, {}},
        {"high above", 20, 50, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start({pool(), placed("tw_swimmer", c.x, c.y, c.xscale)});
        calm();
        frames(1);
        std::vector<int> flags;
        for (const auto& t : swimmer(*world)->touches) flags.push_back(t.surface);
        EXPECT_EQ(flags, c.touches);
    }
}

TEST_F(WaterTest, EveryoneIsBackInPlaceBeforeTheFirstHandlerRuns) {
    // Two swimmers and a rock that does not react to water, at positions no lift and drop
    // would give back bit for bit.
    const double on_top = 100.123456789, below = 115.987654321, rock_y = 101.1;
    start({pool(), placed("tw_swimmer", 20, on_top), placed("tw_rock", 22, rock_y), placed("tw_swimmer", 24, below)});
    calm();
    tw_swimmer* first = swimmer(*world, 0);
    tw_swimmer* second = swimmer(*world, 1);
    first->watched = second->ref();
    second->watched = first->ref();
    frames(1);

    ASSERT_EQ(first->touches.size(), 1u);
    ASSERT_EQ(second->touches.size(), 1u);
    EXPECT_EQ(first->touches[0].surface, 1);
    EXPECT_EQ(second->touches[0].surface, 0);
    // The surface touch is found first and told first, yet the other is already back.
    EXPECT_EQ(first->touches[0].own_y, on_top);
    EXPECT_EQ(first->touches[0].other_y, below);
    EXPECT_EQ(second->touches[0].own_y, below);
    EXPECT_EQ(second->touches[0].other_y, on_top);
    EXPECT_EQ(first->y, on_top);
    EXPECT_EQ(second->y, below);
    EXPECT_EQ(world->first(kinds.find("tw_rock"))->y, rock_y);
    EXPECT_EQ(water().y, kSurface);
}

TEST_F(WaterTest, EachBodyTellsTheSwimmersItTouches) {
    // Two bodies side by side; the swimmer straddles the seam and both surfaces.
    start({pool(0), pool(64), placed("tw_swimmer", 64, 100)});
    calm();
    frames(1);
    ASSERT_EQ(swimmer(*world)->touches.size(), 2u);
    EXPECT_EQ(swimmer(*world)->touches[0].surface, 1);
    EXPECT_EQ(swimmer(*world)->touches[1].surface, 1);
}

TEST_F(WaterTest, ASwitchedOffSwimmerIsNotFound) {
    start({pool(), placed("tw_swimmer", 20, 115)});
    calm();
    tw_swimmer* s = swimmer(*world);
    world->set_active(*s, false);
    frames(3);
    EXPECT_TRUE(s->touches.empty());
    world->set_active(*s, true);
    frames(1);
    EXPECT_EQ(s->touches.size(), 1u);
}

TEST_F(WaterTest, APushLandsOnTheNodePickedByWidthsOfNodes) {
    start({pool()});
    terrain::obj_water& w = water();
    struct Case {
        const char* name;
        double cx;
        std::size_t node;
    };
    for (const Case& c : {Case{"left bank", 0, 0}, Case{"a quarter across", 16, 4}, Case{"just past node 8", 33, 8},
                          Case{"the right bank takes a point nearer node 14", 60, 15},
                          Case{"past the right edge", 200, 15}, Case{"left of the body", -10, 0}}) {
        SCOPED_TRACE(c.name);
        std::fill(w.vspd.begin(), w.vspd.end(), 0.0);
        w.push_at(c.cx, 0.5);
        w.push_at(c.cx, 0.25);
        for (std::size_t i = 0; i < w.vspd.size(); ++i) EXPECT_DOUBLE_EQ(w.vspd[i], i == c.node ? 0.75 : 0) << i;
    }
}

TEST_F(WaterTest, SomethingFallingInAtTenAddsAThirdOfItsFallToTheNodeItPicks) {
    // It moves itself in its frame handler, before the water's turn, as the box does.
    start({placed("tw_swimmer", 33, 85), pool()});
    terrain::obj_water& w = water();
    calm();
    swimmer(*world)->fall = 10;
    swimmer(*world)->stirs = true;
    frames(1);
    ASSERT_EQ(swimmer(*world)->touches.size(), 1u);
    for (std::size_t i = 0; i < w.vspd.size(); ++i) EXPECT_NEAR(w.vspd[i], i == 8 ? 10.0 / 3 : 0, 1e-12) << i;
}

TEST_F(WaterTest, TheProbeFollowsThePointerIntoTheRoomThroughTheView) {
    start({placed("obj_test", 0, 0)});
    world->view() = {100, 50, 240, 135};
    machine.input.set_pointer(240, 135);
    frames(1);
    const eng::Instance* probe = world->first(kinds.find("obj_test"));
    EXPECT_DOUBLE_EQ(probe->x, 220);
    EXPECT_DOUBLE_EQ(probe->y, 117.5);
}

TEST_F(WaterTest, TheProbeDragsInTheBodyAndStirsTheSurface) {
    // The probe is the water's 16 x 16 block. Each frame the water's sweep and then the
    // runtime's overlap with the water's mask both run its handler.
    start({pool(), placed("obj_test", 20, 110)});
    calm();
    const eng::Instance* probe = world->first(kinds.find("obj_test"));
    machine.input.set_pointer(20, 110);
    frames(1);
    machine.input.set_pointer(20, 118);
    frames(1);
    // Halved twice: a quarter of the 8 units it was asked to move.
    EXPECT_DOUBLE_EQ(probe->x, 20);
    EXPECT_DOUBLE_EQ(probe->y, 112);
    for (double v : water().vspd) EXPECT_EQ(v, 0);

    machine.input.set_pointer(20, 90);
    frames(1);
    std::fill(water().vspd.begin(), water().vspd.end(), 0.0);
    machine.input.set_pointer(20, 99);
    frames(1);
    // Down 9 across the surface: a third of it, twice, on the node its middle (x 28) picks.
    EXPECT_DOUBLE_EQ(probe->y, 99);
    for (std::size_t i = 0; i < water().vspd.size(); ++i) EXPECT_NEAR(water().vspd[i], i == 7 ? 6 : 0, 1e-12) << i;
}

// The real box falling into the real water kind.
class WaterAndBox : public box_tests::BoxTest {
protected:
    void SetUp() override {
        BoxTest::SetUp();
        sprite("sp_water", 16, 16, 0, 0, 0, 0, 15, 15);
        sprite("mask_water", 16, 16, 0, 0, 0, 2, 15, 15);
    }
};

TEST_F(WaterAndBox, TheBoxFallingInAtTenAddsAboutThreePointThreeToItsNode) {
    // Placed before the water, the box has made this frame's fall when the water looks. It
    // ends one unit into the surface, not yet down to the mask, so only the sweep tells it.
    start({placed("obj_box", 40, kSurface - 17), placed("obj_water", 0, kSurface, 4, 2)});
    terrain::obj_water& w = *world->first<terrain::obj_water>();
    w.disturbance = 0;
    the_box()->vsp = 10;
    frame();
    ASSERT_DOUBLE_EQ(the_box()->y, kSurface - 7);
    EXPECT_EQ(the_box()->is_water_surface_collision, 1);
    // Its middle at x 40 picks node 40 / 64 x 16 = 10.
    for (std::size_t i = 0; i < w.vspd.size(); ++i) EXPECT_NEAR(w.vspd[i], i == 10 ? 10.0 / 3 : 0, 1e-12) << i;
}

} // namespace
} // namespace water_tests
