// Spears that stab down from the ceiling or up from the floor, the crusher, and the spike that
// rides up and down. The movers run between their family's markers; the rest stay put.
#pragma once

#include "engine/instance.hpp"
#include "world/patrol.hpp"
#include "world/static_hazards.hpp"

namespace world {

// A spear sliding up and down at one unit a frame, its glint held on the first image.
struct obj_spear : eng::Instance {
    void on_create() override;
    virtual double patrol_speed() const { return 1; }
    void turn_positive(eng::Instance&) { head(*this, Axis::Vertical, patrol_speed()); }
    void turn_negative(eng::Instance&) { head(*this, Axis::Vertical, -patrol_speed()); }
};

// A short spear whose patrol speed a room may change; it takes the new speed at its first marker.
struct obj_all_spear_small : obj_spear {
    double v_speed = 1;
    void on_create() override;
    void fields(eng::FieldVisitor& v) override { v.field("v_speed", v_speed); }
    double patrol_speed() const override { return v_speed; }
};

// Spears that stay where they are placed.
struct obj_all_spear : eng::Instance {};
struct obj_all_spear_medium : eng::Instance {};
struct obj_spear_bottom_up : eng::Instance {};
struct obj_all_spear_bottom_up : eng::Instance {};
struct obj_all_spear_bottom_up_small_6_blocks : eng::Instance {};

// A heavy block with teeth that grinds slowly up and down; a room may change its speed, which
// it takes at its first marker.
struct obj_crusher : eng::Instance {
    double v_speed = 0.5;
    void on_create() override;
    void fields(eng::FieldVisitor& v) override { v.field("v_speed", v_speed); }
    void turn_positive(eng::Instance&) { head(*this, Axis::Vertical, v_speed); }
    void turn_negative(eng::Instance&) { head(*this, Axis::Vertical, -v_speed); }
};

// A row of spikes that rides up and down. It hurts like the spikes that stay put.
struct obj_spike_animated : obj_spike {
    static constexpr double kSpeed = 0.5;
    void on_create() override {
        vspeed = kSpeed;
        image_speed = 0.25; // the glint climbs the points at an easy pace
    }
    void turn_positive(eng::Instance&) { head(*this, Axis::Vertical, kSpeed); }
    void turn_negative(eng::Instance&) { head(*this, Axis::Vertical, -kSpeed); }
};

} // namespace world
