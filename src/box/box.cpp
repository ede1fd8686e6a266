#include "box/box.hpp"

#include <cmath>

#include "box/box_companions.hpp"
#include "box/breath_meter.hpp"
#include "terrain/motion.hpp"
#include "terrain/water.hpp"
#include "engine/real.hpp"
#include "engine/world.hpp"
#include "shell/globals.hpp"
#include "shell/sound.hpp"
#include "terrain/ground.hpp"
#include "terrain/ladder.hpp"

namespace box {

namespace {

// Breath: a full breath lasts about 1000 frames under water and comes back in about 500.
constexpr double kFullBreath = 10;
constexpr double kBreathLost = 0.01;
constexpr double kBreathGained = 0.02;
// Frames in a row under water before the entry brake is armed.
constexpr int kBrakeDelay = 5;
constexpr double kDropDepth = 3;
// How far below the box a ladder still counts as near, for the climb key's image.
constexpr double kLadderReach = 10;

bool ladder_at(const eng::Instance& self, double x, double y) {
    const eng::KindId ladders = self.world().kind_of<terrain::par_ladder>();
    return ladders != eng::kNoKind && self.place_meeting(x, y, ladders);
}

} // namespace

void obj_box::on_create() {
    grav = terrain::kGravity;
    hsp = 0;
    vsp = 0;
    movespeed = 2;
    jumpspeed = 4.5;
    ladder = 0;
    image_speed = 0.2;
    invincible = 0;
    shell::Globals& g = shell::globals(world());
    g.life = 1;
    // Every level start and restart drops the textures; they reload as they are drawn.
    world().video().flush_textures();
    player_place = "ground";
    touching_ladder = 0;
    run_once = 0;
    if (!world().exists<obj_box_eye_animation>()) world().create<obj_box_eye_animation>(x, y);
    g.HEALTH_IN_WATER = kFullBreath;
    if (!world().exists<obj_box_health_in_water>()) world().create<obj_box_health_in_water>(x, y);
    splash_sound = 1;
}

void obj_box::read_input() {
    const plat::Input& in = world().input();
    key_right = in.held(plat::Key::Right) ? 1 : 0;
    key_left = in.held(plat::Key::Left) ? -1 : 0;
    key_jump = in.pressed(plat::Key::Up) ? 1 : 0;
    key_down = in.pressed(plat::Key::Down) ? 1 : 0;
    key_ladder = in.held(plat::Key::L) ? 1 : 0;
    move = key_left + key_right;
    hsp = move * movespeed;
}

bool obj_box::can_drop() const {
    // Only where the box stands on a thin platform and nothing but thin platforms lies where
    // the drop puts it: at a seam with rock the drop would bury the box in the rock.
    const eng::KindId thin = world().kind_of<terrain::obj_ground_collision_jump_thru>();
    return thin != eng::kNoKind && place_meeting(x, y + 1, thin) && !terrain::rock_at(*this, x, y + kDropDepth);
}

void obj_box::climb(bool water) {
    if (key_ladder == 1 && ladder_at(*this, x, y)) ladder = 1;
    if (ladder != 1) return;
    // Climbing overrides gravity: up while the key is held, a slide down once it is let go.
    const double speed = water ? 1 : 1.5;
    vsp = key_ladder == 1 ? -speed : speed;
    if (!ladder_at(*this, x, y)) ladder = 0;
    if (key_jump == 1) ladder = 0;
}

void obj_box::on_frame() {
    shell::Globals& g = shell::globals(world());

    // 1. The medium decides speed, gravity and breath afresh every frame.
    const bool water = terrain::in_water(*this);
    player_place = water ? "water" : "ground";
    movespeed = water ? 0.5 : 2;
    vsp = terrain::apply_gravity(vsp, grav, water);
    if (water && g.options.endless_breath) {
        g.HEALTH_IN_WATER = kFullBreath;
    } else if (water) {
        g.HEALTH_IN_WATER -= kBreathLost;
        if (eng::rle(g.HEALTH_IN_WATER, 0)) g.life = 0;
    } else if (eng::rlt(g.HEALTH_IN_WATER, kFullBreath)) {
        g.HEALTH_IN_WATER += kBreathGained;
    }

    // 2. Moving. Every frame on land winds the entry brake back, so it fires only after
    // several frames in a row under water.
    if (!water) timer[0] = kBrakeDelay;
    read_input();
    if (key_jump == 1 && terrain::solid_at(*this, x, y + 1)) {
        vsp = -jumpspeed;
        shell::play_effect_once(world(), "snd_jump");
    }
    if (key_down == 1 && can_drop()) y += kDropDepth;
    climb(water);
    terrain::move_horizontally(*this, hsp);
    terrain::move_vertically(*this, vsp);
    if (move != 0) image_xscale = move;

    // 3. One splash per entry into the water.
    if (terrain::in_water(*this)) {
        if (g.sound == 1 && splash_sound == 1) {
            shell::play_effect(world(), "snd_into_water");
            splash_sound = 0;
        }
    } else {
        splash_sound = 1;
    }

    // 4. A hit (from the last frame's overlaps) or an empty breath ends the box, and so does
    // leaving the room, where nothing would ever stop its fall.
    if (left_the_room()) g.life = 0;
    if (g.life <= 0) {
        break_apart();
        return;
    }

    // 5. Whether to show the climb key.
    look_for_ladder();
}

bool obj_box::left_the_room() const {
    // Wholly past a side or below the floor. Above the top it is only jumping: it falls back.
    const eng::Box b = bbox();
    const eng::RoomDef& r = world().room();
    return b.right <= 0 || b.left >= r.width || b.top >= r.height;
}

void obj_box::look_for_ladder() {
    const eng::KindId ladders = world().kind_of<terrain::obj_ladder>();
    // The first level's tip about the ladder button comes later in the game; without it,
    // only a real ladder counts.
    const eng::KindId tip = world().registry().find("obj_tip_level_1_tip_2");
    const bool near = (ladders != eng::kNoKind && place_meeting(x, y + kLadderReach, ladders)) ||
                      (tip != eng::kNoKind && place_meeting(x, y, tip));
    touching_ladder = near ? 1 : 0;
}

void obj_box::on_draw() {
    // The light falls on the box from the upper left whichever way it faces; only its eyes
    // turn. Its facing stays in its horizontal scale, for the eyes and the collision mask.
    if (sprite_index < 0) return;
    world().video().draw_sprite(sprite_index, static_cast<int>(std::floor(image_index)), x, y, std::fabs(image_xscale),
                                image_yscale, image_angle, image_blend, image_alpha);
}

void obj_box::on_touch_water(terrain::obj_water& water) {
    // The brake: a box that fell in keeps its entry speed for a few frames, then sinks gently.
    if (run_once == 1) {
        vsp = grav;
        run_once = 0;
    }
    if (is_water_surface_collision != 1) return;
    // Crossing the surface pushes the wave under the box's middle by a third of its fall.
    const double d = (y - yprevious) / 3;
    const eng::Box b = bbox();
    water.push_at((b.left + b.right) / 2, d);
}

void obj_box::touch_water(eng::Instance& other) {
    if (auto* water = dynamic_cast<terrain::obj_water*>(&other)) on_touch_water(*water);
}

void obj_box::fields(eng::FieldVisitor& v) {
    terrain::movement_fields(v, *this);
    v.field("invincible", invincible);
    v.field("touching_ladder", touching_ladder);
    v.field("splash_sound", splash_sound);
    v.field("key_right", key_right);
    v.field("key_left", key_left);
    v.field("key_jump", key_jump);
    v.field("key_down", key_down);
    v.field("key_ladder", key_ladder);
    v.field("move", move);
    v.field("is_water_surface_collision", is_water_surface_collision);
}

} // namespace box
