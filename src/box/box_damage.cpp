// The box's side of getting hurt: the damage rule, the blinking while it cannot be hurt, and
// the break-apart death.
#include "box/box.hpp"
#include "box/box_companions.hpp"
#include "box/box_death.hpp"
#include "engine/real.hpp"
#include "engine/world.hpp"
#include "shell/globals.hpp"
#include "shell/sound.hpp"

namespace box {

namespace {

constexpr int kInvincibleFrames = 120;
constexpr int kBlinkFrames = 4;
constexpr double kBlinkAlpha = 0.2;

template <class Piece>
void place_piece(eng::World& w, double x, double y) {
    if (!w.exists<Piece>()) w.create<Piece>(x, y);
}

} // namespace

bool obj_box::take_hit() {
    // Many hazards may touch the box in one frame: only the first of them takes a life.
    if (invincible == 1 || shell::globals(world()).options.invincible) return false;
    shell::globals(world()).life -= 1;
    invincible = 1;
    return true;
}

void obj_box::hurt(eng::Instance&) {
    if (!take_hit()) return;
    timer[1] = kInvincibleFrames;
    timer[2] = 1;
}

void obj_box::hurt_with_effect(eng::Instance&) {
    if (!take_hit()) return;
    if (!world().exists<obj_box_hurt_effect>()) world().create<obj_box_hurt_effect>(x, y);
    timer[1] = kInvincibleFrames;
    timer[2] = 1;
}

void obj_box::on_timer(int index) {
    switch (index) {
    case 0: run_once = 1; break; // long enough under water: arm the entry brake
    case 1: invincible = 0; break;
    case 2:
        image_alpha = eng::req(image_alpha, 1) ? kBlinkAlpha : 1;
        if (invincible == 1) timer[2] = kBlinkFrames;
        else image_alpha = 1;
        break;
    default: break;
    }
}

void obj_box::break_apart() {
    eng::World& w = world();
    ++shell::globals(w).run.deaths;
    if (!w.exists<obj_box_die_eyes_fall>()) w.create<obj_box_die_eyes_fall>(x, y - 3);
    place_piece<obj_box_stock_die_animation_1>(w, x, y);
    place_piece<obj_box_stock_die_animation_2>(w, x, y);
    place_piece<obj_box_stock_die_animation_3>(w, x, y);
    place_piece<obj_box_stock_die_animation_4>(w, x, y);
    destroy();
}

void obj_box::on_destroy() {
    for (obj_box_eye_animation* eyes : world().all<obj_box_eye_animation>()) eyes->destroy();
    shell::play_effect(world(), "snd_death");
}

} // namespace box
