/*
 * Runs the box's remains: the pieces fade a little each frame and destroy themselves at zero
 * opacity, while the eyes fall under the terrain's gravity.
 */
#include "box/box_death.hpp"

#include "terrain/motion.hpp"
#include "engine/real.hpp"
#include "engine/world.hpp"

namespace box {

void obj_box_stock_die_animation::fly(double h, double v) {
    hspeed = h;
    vspeed = v;
    image_speed = 0;
    aplha = 0.01;
}

void obj_box_stock_die_animation::on_frame() {
    image_alpha -= aplha;
    if (eng::rle(image_alpha, 0)) destroy();
}

void obj_box_stock_die_animation::fields(eng::FieldVisitor& v) { v.field("aplha", aplha); }

// Hangs on destruction, not on the fade, so destroying this piece in any other way restarts the
// room too.
void obj_box_stock_die_animation_1::on_destroy() { world().restart_room(); }

void obj_box_die_eyes_fall::on_frame() {
    const bool water = terrain::in_water(*this);
    player_place = water ? "water" : "ground";
    movespeed = water ? 0.5 : 2;
    vsp = terrain::apply_gravity(vsp, grav, water);
    // Set back to 5 on every dry frame, so it runs out only after an unbroken stay in water.
    if (!water) timer[0] = 5;
    terrain::move_vertically(*this, vsp);
}

void obj_box_die_eyes_fall::on_timer(int index) {
    if (index == 0) run_once = 1;
}

void obj_box_die_eyes_fall::fields(eng::FieldVisitor& v) { terrain::movement_fields(v, *this); }

} // namespace box
