/*
 * Starts the spears and the crusher moving downwards; from the first marker on, their turn
 * handlers set the speed.
 */
#include "world/spears.hpp"

namespace world {

void obj_spear::on_create() {
    vspeed = 1;
    image_speed = 0;
    image_index = 0;
}

void obj_all_spear_small::on_create() {
    obj_spear::on_create();
    v_speed = 1;
    vspeed = v_speed;
}

void obj_crusher::on_create() {
    v_speed = 0.5;
    vspeed = v_speed;
}

} // namespace world
