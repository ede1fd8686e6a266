/*
 * Takes a stone from pickup to the counter on the screen. Destroying a stone plays a sound, leaves
 * a flash and adds one to the counter's total. The counter then draws that total as full hearts
 * out of the number the current room's level needs.
 */
#include "world/stones.hpp"

#include "engine/real.hpp"
#include "engine/world.hpp"
#include "shell/sound.hpp"
#include "world/queries.hpp"
#include "world/stone_counts.hpp"

namespace world {

namespace {

constexpr double kIconX = 26, kIconStep = 23, kIconY = 25;

} // namespace

int stones_needed(const eng::World& w) { return stones_in_level(level_of_room_index(w.room_index())); }

void obj_collectable::on_create() {
    rotation_speed = 2;
    image_xscale = image_yscale = 0.5;
}

void obj_collectable::on_destroy() {
    eng::World& w = world();
    shell::play_effect(w, "snd_collection");
    create_of<obj_collectable_destroy_animation>(w, x, y);
    // Without a counter in the room the stone still sounds and bursts, and nothing is counted.
    if (obj_collectables_HUD* counter = first_of<obj_collectables_HUD>(w)) counter->items_collected_till_now += 1;
}

void obj_collectable_destroy_animation::on_create() {
    increase_img_by = 0.5;
    decrease_img_alph_by = 0.01;
    rotate_by = 6;
    image_xscale = image_yscale = 0.5;
    image_alpha = 1;
}

void obj_collectable_destroy_animation::on_frame() {
    image_xscale += increase_img_by;
    image_yscale += increase_img_by;
    image_alpha -= decrease_img_alph_by;
    image_angle -= rotate_by;
    // Alpha falls from 1 by 0.01 a frame, so after about 100 frames the flash goes, by then grown
    // from scale 0.5 to about 50.5.
    if (eng::rle(image_alpha, 0)) destroy();
}

void obj_collectable_destroy_animation::fields(eng::FieldVisitor& v) {
    v.field("increase_img_by", increase_img_by);
    v.field("decrease_img_alph_by", decrease_img_alph_by);
    v.field("rotate_by", rotate_by);
}

void obj_collectables_HUD::on_create() {
    items_collected_till_now = 0;
    scale = 0.7;
}

void obj_collectables_HUD::on_draw_overlay() {
    eng::World& w = world();
    const int n = stones_needed(w);
    const int full = w.assets().sprite("sp_health_heart");
    const int empty = w.assets().sprite("sp_health_heart_empty");
    for (int k = 0; k < n; ++k) {
        // With three stones needed and one taken, heart 0 is full and hearts 1 and 2 are empty, at
        // x 26, 49 and 72.
        const int icon = k < items_collected_till_now ? full : empty;
        if (icon >= 0) w.video().draw_sprite(icon, 0, kIconX + kIconStep * k, kIconY, scale, scale, 0, plat::kWhite, 1);
    }
    w.video().set_overlay(plat::kOverlayWidth, plat::kOverlayHeight);
}

void obj_collectables_HUD::fields(eng::FieldVisitor& v) {
    v.field("items_collected_till_now", items_collected_till_now);
    v.field("scale", scale);
}

} // namespace world
