/*
 * Fades the locked sign in over a level's preview, with a box to look at. The sign's alpha climbs
 * every frame and feeds the drawing, while its timer decides when to leave. The box places the
 * view once, on creation, and then just animates.
 */
#include "progression/locked_preview.hpp"

#include <algorithm>

#include "engine/world.hpp"
#include "progression/level_screens.hpp"
#include "ui/overlay_draw.hpp"
#include "shell/globals.hpp"

namespace progression {

using namespace ui;

void obj_locked_text::on_create() {
    alpha = 0;
    timer[0] = 2 * world().room_speed();
}

void obj_locked_text::on_frame() { alpha += 0.05; }

void obj_locked_text::on_timer(int t) {
    if (t == 0) world().goto_room(room_after_preview(shell::globals(world()).last_level));
}

void obj_locked_text::on_draw_overlay() {
    eng::World& w = world();
    draw_dimming(w, std::min(alpha, 0.7));
    draw_art(w, shell::globals(w).lang, "locked", alpha);
    w.video().set_overlay(plat::kOverlayWidth, plat::kOverlayHeight);
}

void obj_locked_text::fields(eng::FieldVisitor& v) { v.field("alpha", alpha); }

void obj_locked_level_box::on_create() {
    image_speed = 0.2;
    eng::World& w = world();
    eng::View& v = w.view();
    // The inner max keeps the upper bound from going negative, since std::clamp needs low <= high:
    // a view 200 wide in a room 150 wide would give -50.
    v.x = std::clamp(x - v.w / 2, 0.0, std::max(0.0, w.room_width() - v.w));
    v.y = std::clamp(y - v.h / 2, 0.0, std::max(0.0, w.room_height() - v.h));
}

void obj_locked_level_box::on_frame() { eye_index += 0.3; }

void obj_locked_level_box::on_draw() {
    draw_self();
    const int eyes = world().assets().sprite("sp_box_eyes");
    if (eyes < 0) return;
    const plat::SpriteInfo& s = world().assets().sprites()[static_cast<std::size_t>(eyes)];
    // The max keeps the modulo off zero; eye_index 4.5 with 3 frames gives 4 % 3 = 1.
    const int frame = static_cast<int>(eye_index) % std::max(1, s.frames);
    world().video().draw_sprite(eyes, frame, x, y + 1, image_xscale < 0 ? -1 : 1, 1, 0, plat::kWhite, 1);
}

} // namespace progression
