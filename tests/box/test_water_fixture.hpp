// Tiny rooms of water built in code: the water's art at its real sizes, solid ground, and two
// small test kinds, one that reacts to water and writes down every touch, one that does not.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "terrain/water.hpp"
#include "terrain/water_contact.hpp"
#include "terrain/water_probe.hpp"
#include "engine/world.hpp"
#include "support/kinds.hpp"
#include "support/null_services.hpp"
#include "support/placed.hpp"

namespace water_tests {

using testing_support::placed;

// Reacts to water. It can fall by moving itself in its frame handler and push the surface it
// crosses, as the box does, and it notes what it saw at each touch: the flag, its own y, and
// the y of one other instance.
struct tw_swimmer : eng::Instance, terrain::WaterContact {
    struct Touch {
        int surface;
        double own_y;
        double other_y;
    };
    std::vector<Touch> touches;
    double fall = 0;
    bool stirs = false;
    eng::InstanceRef watched;

    void on_frame() override { y += fall; }
    void on_touch_water(terrain::obj_water& water) override {
        const eng::Instance* other = world().get(watched);
        touches.push_back({is_water_surface_collision, y, other ? other->y : 0});
        if (stirs && is_water_surface_collision == 1) {
            const eng::Box b = bbox();
            water.push_at((b.left + b.right) / 2, (y - yprevious) / 3);
        }
    }
};

// Lies in the water without reacting to it.
struct tw_rock : eng::Instance {};

// The usual body: 64 wide (16 nodes) and 32 deep, its surface at y 100.
inline constexpr double kSurface = 100;
inline eng::PlacedInstance pool(double x = 0, double y = kSurface, double xscale = 4, double yscale = 2) {
    return placed("obj_water", x, y, xscale, yscale);
}

// The spring's stiffness per frame at 60 frames per second with the water's values.
inline double stiffness() {
    const double a = 2 * 3.14159265358979323846 * 8 * 0.2 / 60;
    return a * a;
}

class WaterTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing_support::register_level_kinds(kinds);
        kinds.add<tw_swimmer>("tw_swimmer").sprite("sp_tw_swimmer");
        kinds.add<tw_rock>("tw_rock").sprite("sp_tw_rock");
        sprite("sp_water", 16, 16, 0, 0, 0);
        mask_water = sprite("mask_water", 16, 16, 0, 0, 2);
        sprite("sp_ground", 16, 16, 0, 0, 0);
        sprite("sp_tw_swimmer", 16, 16, 8, 8, 0);
        sprite("sp_tw_rock", 16, 16, 0, 0, 0);
    }

    // A w x h sprite with its origin at (ox, oy) whose collision box starts `top` rows down.
    int sprite(const std::string& name, int w, int h, double ox, double oy, int top) {
        return machine.add_sprite(name, w, h, ox, oy, {0, top, w - 1, h - 1});
    }

    void start(std::vector<eng::PlacedInstance> placed, int fps = 60) {
        eng::RoomDef r;
        r.name = "water_test";
        r.width = 480;
        r.height = 400;
        r.fps = fps;
        r.instances = std::move(placed);
        world = std::make_unique<eng::World>(machine.services(), std::vector<eng::RoomDef>{r}, kinds);
        world->start(0);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            machine.input.begin_frame();
            machine.input.derive();
            world->step();
        }
    }

    std::vector<terrain::obj_water*> waters() const { return world->all<terrain::obj_water>(); }
    terrain::obj_water& water(std::size_t i = 0) const { return *waters().at(i); }
    // No random kicks: only what the test does moves the water.
    void calm() {
        for (terrain::obj_water* w : waters()) w->disturbance = 0;
    }

    testing_support::RecordingMachine machine;
    testing_support::RecordingVideo& video = machine.video;
    eng::KindRegistry kinds; // outlives the world that reads it
    std::unique_ptr<eng::World> world;
    int mask_water = -1;
};

} // namespace water_tests
