/*
 * Sets each moving saw's first speed on creation, turns its picture every frame, and lets the turn
 * handlers set its direction afterwards through head. Spin and travel are separate: on_frame
 * touches only image_angle. The giant saw has no travel and instead reverses its spin from timer
 * 0, which it winds again after each reversal.
 */
#include "world/blades.hpp"

#include <cmath>

#include "engine/real.hpp"
#include "engine/world.hpp"

namespace world {

void obj_blade::on_create() { hspeed = 1; }

// Angles grow counterclockwise, so taking the speed away turns the saw clockwise.
void obj_blade::on_frame() { image_angle -= rotation_speed; }

void obj_blade::fields(eng::FieldVisitor& v) { v.field("rotation_speed", rotation_speed); }

void obj_blade_BIG_4x4::on_create() { hspeed = h_speed; }

// The spin follows clock_wise, not the sign of hspeed, so a saw starting with a negative h_speed
// needs clock_wise 0 to roll the way it moves.
void obj_blade_BIG_4x4::on_frame() { image_angle += clock_wise == 1 ? -rotation_speed : rotation_speed; }

void obj_blade_BIG_4x4::turn_positive(eng::Instance&) {
    head(*this, Axis::Horizontal, h_speed);
    clock_wise = 1;
}

void obj_blade_BIG_4x4::turn_negative(eng::Instance&) {
    head(*this, Axis::Horizontal, -h_speed);
    clock_wise = 0;
}

void obj_blade_BIG_4x4::fields(eng::FieldVisitor& v) {
    v.field("rotation_speed", rotation_speed);
    v.field("h_speed", h_speed);
    v.field("clock_wise", clock_wise);
}

// The virtual patrol_speed lets the derived saws supply their own starting speed here.
void obj_blade_2_VERTICAL::on_create() { vspeed = patrol_speed(); }

void obj_blade_2_VERTICAL::on_frame() { image_angle -= rotation_speed; }

void obj_blade_2_VERTICAL::fields(eng::FieldVisitor& v) { v.field("rotation_speed", rotation_speed); }

void obj_blade_4_VERTICAL::fields(eng::FieldVisitor& v) {
    obj_blade_2_VERTICAL::fields(v);
    v.field("move_speed", move_speed);
}

void obj_blade_6_VERTICAL::fields(eng::FieldVisitor& v) {
    obj_blade_2_VERTICAL::fields(v);
    v.field("v_speed", v_speed);
}

void obj_blade_BIG_7x7::on_create() { wind(); }

// Converts seconds to whole frames: 6 seconds at a room speed of 60 winds 360.
void obj_blade_BIG_7x7::wind() { timer[0] = static_cast<int>(std::lround(rot_switch_time * world().room_speed())); }

void obj_blade_BIG_7x7::on_frame() { image_angle -= rotation_speed; }

void obj_blade_BIG_7x7::on_timer(int index) {
    if (index != 0) return;
    // The else keeps a flip to -1 from being undone at once. A speed other than 1 or -1 is left
    // unchanged.
    if (eng::req(rotation_speed, 1)) rotation_speed = -1;
    else if (eng::req(rotation_speed, -1)) rotation_speed = 1;
    wind();
}

void obj_blade_BIG_7x7::fields(eng::FieldVisitor& v) {
    v.field("rotation_speed", rotation_speed);
    v.field("rot_switch_time", rot_switch_time);
}

} // namespace world
