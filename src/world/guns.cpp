/*
 * Paces the launchers and flies their bullets. Launcher counts shots on timer 0 and leaves the
 * burst length and the bullet to burst() and fire(). Each bullet kind runs Bullet's setup for the
 * fade-in, then adds its own direction and spin.
 */
#include "world/guns.hpp"

#include <algorithm>
#include <cmath>

#include "engine/real.hpp"
#include "engine/world.hpp"
#include "world/queries.hpp"

namespace world {

namespace {

// A part of a second in frames at the room's frame rate; never less than one frame.
int seconds(const eng::World& w, double s) {
    // At 60 frames a second a third of a second is 20 frames; the floor of 1 keeps a very low room
    // speed from rounding the wait to 0.
    return std::max(1, static_cast<int>(std::lround(s * w.room_speed())));
}

} // namespace

void Launcher::on_create() {
    bullets_in_row = 0;
    timer[0] = seconds(world(), 1.0 / 2);
}

// Each tick winds the timer again, so the cycle never stops. With a burst of 3, shots come at
// about 0.5, 0.83 and 1.17 s, the empty tick at 1.5 s and the next shot at 3.5 s.
void Launcher::on_timer(int index) {
    if (index != 0) return;
    if (bullets_in_row < burst()) {
        fire();
        ++bullets_in_row;
        timer[0] = seconds(world(), 1.0 / 3);
    } else {
        // The pause after a burst: this tick fires nothing, the next burst comes 2 s later.
        bullets_in_row = 0;
        timer[0] = seconds(world(), 2);
    }
}

void Launcher::fields(eng::FieldVisitor& v) { v.field("bullets_in_row", bullets_in_row); }

void obj_ground_gun_shoots_up::fire() { create_of<obj_ground_gun_bullet>(world(), x + 8, y); }

void obj_sender::on_create() {
    Launcher::on_create();
    bullets_to_fire = 5;
}

void obj_sender::fields(eng::FieldVisitor& v) {
    Launcher::fields(v);
    v.field("bullets_to_fire", bullets_to_fire);
}

void obj_sender::fire() { create_of<obj_sender_reciever_bullet>(world(), x + 15, y + 8); }

// Only the bullet and its starting point differ; the count of 5 comes from obj_sender.
void obj_sender_up_to_down::fire() { create_of<obj_sender_reciever_bullet_up_to_down>(world(), x + 8, y + 8); }

void Bullet::on_create() {
    alpha = 0.1;
    image_alpha = 0;
    image_speed = 0;
    image_index = 0;
}

void Bullet::on_frame() {
    if (eng::rlt(image_alpha, 1)) image_alpha += alpha;
}

void Bullet::fields(eng::FieldVisitor& v) { v.field("alpha", alpha); }

void obj_ground_gun_bullet::on_create() {
    Bullet::on_create();
    vspeed = -1;
}

// The base call keeps the fade-in going; without it the bullet would stay invisible.
void SenderBullet::on_frame() {
    Bullet::on_frame();
    image_angle -= rotation_speed;
}

void SenderBullet::fields(eng::FieldVisitor& v) {
    Bullet::fields(v);
    v.field("rotation_speed", rotation_speed);
}

void obj_sender_reciever_bullet::on_create() {
    Bullet::on_create();
    rotation_speed = 5;
    hspeed = 1;
}

void obj_sender_reciever_bullet_up_to_down::on_create() {
    Bullet::on_create();
    rotation_speed = 5;
    vspeed = 1;
}

} // namespace world
