/*
 * Each fade moves image_alpha by step per frame, paints a doubled sprite at that opacity on the
 * overlay, and destroys itself at the end.
 */
#include "shell/black_effect.hpp"

#include "engine/real.hpp"
#include "engine/world.hpp"

namespace shell {

namespace {

void draw_veil(eng::Instance& self) {
    self.x = 0;
    self.y = 0;
    // Without a sprite nothing is painted, yet the fade still runs its course.
    if (self.sprite_index >= 0)
        self.world().video().draw_sprite(self.sprite_index, 0, 0, 0, 2, 2, 0, plat::kWhite, self.image_alpha);
    self.world().video().set_overlay(plat::kOverlayWidth, plat::kOverlayHeight);
}

} // namespace

void obj_black_effect::on_create() {
    image_xscale = image_yscale = 2;
    image_alpha = 0;
    step = 0.05;
}

void obj_black_effect::on_frame() {
    // Twenty steps of 0.05 bring alpha to about 1; destruction waits for a later frame's test.
    if (eng::rlt(image_alpha, 1)) image_alpha += step;
    else destroy();
}

// The room change hangs on destruction, so destroying the veil early also leaves the room.
void obj_black_effect::on_destroy() { world().goto_room("rm_level_select_screen_1"); }

void obj_black_effect::on_draw_overlay() { draw_veil(*this); }

void obj_black_effect::fields(eng::FieldVisitor& v) {
    v.field("image_alpha", image_alpha);
    v.field("step", step);
}

void obj_black_effect_out::on_create() {
    image_xscale = image_yscale = 2;
    image_alpha = 1;
    step = 0.02;
}

void obj_black_effect_out::on_frame() {
    image_alpha -= step;
    if (eng::rle(image_alpha, 0)) destroy();
}

void obj_black_effect_out::on_draw_overlay() { draw_veil(*this); }

void obj_black_effect_out::fields(eng::FieldVisitor& v) {
    v.field("image_alpha", image_alpha);
    v.field("step", step);
}

void start_fade_in(eng::World& w) {
    // A second veil would darken the first.
    if (!w.exists<obj_black_effect_out>()) w.create<obj_black_effect_out>(0, 0);
}

} // namespace shell
