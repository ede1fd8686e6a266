// The parallax: layer 1 drifts a unit a frame, layer 2 hangs still on the screen, layer 0 stays.
#include <gtest/gtest.h>

#include "engine/world.hpp"
#include "app/subsystems.hpp"
#include "rooms/room_order.hpp"
#include "support/null_services.hpp"

namespace {

eng::Background layer(const char* sprite) {
    eng::Background b;
    b.sprite = sprite;
    b.htile = true;
    return b;
}

class Parallax : public ::testing::Test {
protected:
    void SetUp() override { app::register_all_kinds(kinds); }
    // Builds a one-room world whose only placed instance is the parallax object, so nothing else
    // placed there can move the view or the layers. Each call replaces the fixture's world, which
    // leaves references from an earlier call dangling.
    eng::World& make(std::vector<eng::Background> layers) {
        eng::RoomDef r;
        r.name = "test_room";
        r.width = 1000;
        r.height = 2000;
        r.backgrounds = std::move(layers);
        eng::PlacedInstance p;
        p.kind = "obj_parallax_scrolling";
        p.source = "parallax test";
        r.instances = {p};
        world = std::make_unique<eng::World>(machine.services(), std::vector<eng::RoomDef>{r}, kinds);
        world->start(0);
        return *world;
    }
    testing_support::NullMachine machine;
    eng::KindRegistry kinds; // outlives the world that reads it
    std::unique_ptr<eng::World> world;
};

TEST_F(Parallax, LayerOneDriftsLayerTwoFollowsTheViewLayerZeroStays) {
    eng::World& w = make({layer("sky"), layer("far"), layer("near")});
    // Counting from 1 makes the frame number equal the steps taken, which is layer 1's expected x
    // at one unit a step.
    for (int frame = 1; frame <= 30; ++frame) {
        // The view moves before the step, so layer 2 must match this frame's position, not the
        // last one. At frame 30 the view is at (105, 600) and layer 2 at (285, 600).
        w.view().x = 3.5 * frame;
        w.view().y = 20.0 * frame;
        w.step();
        const auto& b = w.backgrounds();
        EXPECT_EQ(b[0].x, 0);
        EXPECT_EQ(b[0].y, 0);
        EXPECT_EQ(b[1].x, frame);
        EXPECT_EQ(b[1].y, 0);
        EXPECT_EQ(b[2].x, w.view().x + 180);
        EXPECT_EQ(b[2].y, w.view().y);
    }
}

TEST_F(Parallax, ARoomWithFewerLayersIsLeftAlone) {
    eng::World& w = make({layer("sky")});
    w.step();
    ASSERT_EQ(w.backgrounds().size(), 1u);
    EXPECT_EQ(w.backgrounds()[0].x, 0);
    // This destroys the first world, so w must not be used from here on.
    eng::World& bare = make({});
    bare.step();
    EXPECT_TRUE(bare.backgrounds().empty());
}

} // namespace
