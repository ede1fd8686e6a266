// Tiny rooms of water built in code: the water's art at its real sizes, solid ground, and two
// small test kinds, one that reacts to water and writes down every touch, one that does not.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "box/water.hpp"
#include "box/water_contact.hpp"
#include "box/water_probe.hpp"
#include "engine/world.hpp"
#include "rooms/registration.hpp"
#include "support/null_services.hpp"

namespace water_tests {

// Reacts to water. It can fall by moving itself in its frame handler and push the surface it
// crosses, as the box does, and it notes what it saw at each touch: the flag, its own y, and
// the y of one other instance.
struct tw_swimmer : eng::Instance, box::WaterContact {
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
    void on_touch_water(box::obj_water& water) override {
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

// Keeps every triangle strip drawn, for the water's look.
class StripVideo final : public plat::Video {
public:
    void display_size(int& w, int& h) const override { w = 480; h = 270; }
    void set_surface_size(double, double) override {}
    void set_window_size(double, double) override {}
    void center_window() override {}
    void reset_display(int, bool) override {}
    void flush_textures() override {}
    double surface_width() const override { return 480; }
    double surface_height() const override { return 270; }
    double window_width() const override { return 480; }
    double window_height() const override { return 270; }
    void begin_frame(plat::Color) override { strips.clear(); }
    void set_view(const plat::Rect&) override {}
    void set_overlay(double, double) override {}
    void draw_sprite(int, int, double, double, double, double, double, plat::Color, double) override { ++sprites; }
    void draw_sprite_tiled(int, int, double, double, bool, bool, plat::Color, double) override {}
    void draw_text(int, double, double, std::string_view, const plat::TextStyle&) override {}
    void draw_triangle_strip(std::span<const plat::Vertex> strip) override { strips.emplace_back(strip.begin(), strip.end()); }
    void draw_rect(const plat::Rect&, plat::Color, double) override {}
    void end_frame() override {}
    bool screenshot(const std::string&) override { return true; }

    std::vector<std::vector<plat::Vertex>> strips;
    int sprites = 0;
};

inline eng::PlacedInstance piece(std::string kind, double x, double y, double xscale = 1, double yscale = 1) {
    eng::PlacedInstance p;
    p.kind = std::move(kind);
    p.x = x;
    p.y = y;
    p.xscale = xscale;
    p.yscale = yscale;
    p.source = "water test room";
    return p;
}

// The usual body: 64 wide (16 nodes) and 32 deep, its surface at y 100.
inline constexpr double kSurface = 100;
inline eng::PlacedInstance pool(double x = 0, double y = kSurface, double xscale = 4, double yscale = 2) {
    return piece("obj_water", x, y, xscale, yscale);
}

// The spring's stiffness per frame at 60 frames per second with the water's values.
inline double stiffness() {
    const double a = 2 * 3.14159265358979323846 * 8 * 0.2 / 60;
    return a * a;
}

class WaterTest : public ::testing::Test {
protected:
    void SetUp() override {
        world::register_kinds();
        box::register_water_kinds();
        eng::kinds().add<tw_swimmer>("tw_swimmer").sprite("sp_tw_swimmer");
        eng::kinds().add<tw_rock>("tw_rock").sprite("sp_tw_rock");
        sprite("sp_water", 16, 16, 0, 0, 0);
        mask_water = sprite("mask_water", 16, 16, 0, 0, 2);
        sprite("sp_ground", 16, 16, 0, 0, 0);
        sprite("sp_tw_swimmer", 16, 16, 8, 8, 0);
        sprite("sp_tw_rock", 16, 16, 0, 0, 0);
    }

    // A w x h sprite with its origin at (ox, oy) whose collision box starts `top` rows down.
    int sprite(const std::string& name, int w, int h, double ox, double oy, int top) {
        plat::SpriteInfo s;
        s.name = name;
        s.image = name + ".png";
        s.width = w;
        s.height = h;
        s.xorigin = ox;
        s.yorigin = oy;
        s.bbox_top = top;
        s.bbox_right = w - 1;
        s.bbox_bottom = h - 1;
        machine.assets.add_sprite(s);
        return machine.assets.sprite(name);
    }

    void start(std::vector<eng::PlacedInstance> placed, int fps = 60) {
        eng::RoomDef r;
        r.name = "water_test";
        r.width = 480;
        r.height = 400;
        r.fps = fps;
        r.instances = std::move(placed);
        plat::Services s{video, machine.audio, machine.input, machine.system, machine.store, machine.rng,
                         machine.assets, machine.events};
        world = std::make_unique<eng::World>(s, std::vector<eng::RoomDef>{r});
        world->start(0);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            machine.input.begin_frame();
            machine.input.derive();
            world->step();
        }
    }

    std::vector<box::obj_water*> waters() const { return world->all<box::obj_water>(); }
    box::obj_water& water(std::size_t i = 0) const { return *waters().at(i); }
    // No random kicks: only what the test does moves the water.
    void calm() {
        for (box::obj_water* w : waters()) w->disturbance = 0;
    }

    testing_support::NullMachine machine;
    StripVideo video;
    std::unique_ptr<eng::World> world;
    int mask_water = -1;
};

} // namespace water_tests
