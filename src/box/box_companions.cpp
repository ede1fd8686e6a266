/*
 * Each frame the eyes and the sign look the box up afresh and copy its place, so they hold no
 * pointer to it and stay put once it is gone.
 */
#include "box/box_companions.hpp"

#include "box/box.hpp"
#include "engine/world.hpp"

namespace box {

void obj_box_eye_animation::on_create() { image_speed = 0.3; }

void obj_box_eye_animation::on_frame() {
    const obj_box* b = world().first<obj_box>();
    if (!b) return;
    x = b->x;
    y = b->y + 1;
    // Takes only the sign, so a stretched box never stretches its eyes.
    image_xscale = b->image_xscale == -1 ? -1 : 1;
}

void obj_box_attention_sign::on_create() {
    image_speed = 0;
    timer[0] = world().room_speed();
}

void obj_box_attention_sign::on_frame() {
    const obj_box* b = world().first<obj_box>();
    if (!b) return;
    x = b->x + 15;
    y = b->y - 20;
}

void obj_box_attention_sign::on_timer(int index) {
    if (index == 0) destroy();
}

void obj_box_hurt_effect::on_animation_end() { destroy(); }

} // namespace box
