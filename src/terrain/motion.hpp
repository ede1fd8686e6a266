// How the box (and its falling eyes after a death) meet water and ground: the medium test,
// gravity with its two limits, and the unit-by-unit stepping that stops at solid ground.
#pragma once

#include "engine/fields.hpp"
#include "engine/instance.hpp"

namespace terrain {

// Gravity added to a body's vertical speed each frame.
inline constexpr double kGravity = 0.2;
// A fall stops gaining speed here, on land and in water.
inline constexpr double kFallLimit = 10;
inline constexpr double kSinkLimit = 0.5;

// Does the body's shape at its position meet a water body?
bool in_water(const eng::Instance& self);

// One frame of gravity: vsp grows by grav while below the medium's limit.
double apply_gravity(double vsp, double grav, bool water);

// Would the body at (x, y) overlap solid ground? A thin platform that the body already
// overlaps where it stands does not count: the body is dropping through it.
bool solid_at(const eng::Instance& self, double x, double y);

// Would the body at (x, y) overlap ground that is not a thin platform? A drop through a thin
// platform may only leave the body where this is false.
bool rock_at(const eng::Instance& self, double x, double y);

// Moves the body by its step along one axis. When solid ground lies at the destination it
// moves one unit at a time while the next unit is free, and the step becomes 0.
void move_horizontally(eng::Instance& self, double& hsp);
void move_vertically(eng::Instance& self, double& vsp);

// The movement fields the box and its falling eyes share, under their names.
template <class Body>
void movement_fields(eng::FieldVisitor& v, Body& b) {
    v.field("grav", b.grav);
    v.field("hsp", b.hsp);
    v.field("vsp", b.vsp);
    v.field("movespeed", b.movespeed);
    v.field("jumpspeed", b.jumpspeed);
    v.field("ladder", b.ladder);
    v.field("player_place", b.player_place);
    v.field("run_once", b.run_once);
}

} // namespace terrain
