/*
 * Moves the menu camera target at a steady speed; a marker sets the direction outright, so
 * touching it for several frames cannot flip it back.
 */
#include "shell/menu_camera.hpp"

namespace shell {

void obj_menu_camera_controling_object::on_create() {
    h_speed = 0.5;
    hspeed = 0.5;
}

void obj_menu_camera_controling_object::turn_negative(eng::Instance&) { hspeed = -h_speed; }

void obj_menu_camera_controling_object::turn_positive(eng::Instance&) { hspeed = h_speed; }

void obj_menu_camera_controling_object::fields(eng::FieldVisitor& v) { v.field("h_speed", h_speed); }

} // namespace shell
