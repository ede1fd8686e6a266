#include "box/virtual_buttons.hpp"

#include "box/box.hpp"
#include "engine/real.hpp"
#include "engine/world.hpp"
#include "terrain/ladder.hpp"

namespace box {

// The jump key reaches past the right edge of the screen, so a thumb at the very edge
// still jumps; a one-unit gap keeps left from right and climb from jump.
const TouchKey kTouchKeys[4] = {
    {{0, 170, 87, 100}, plat::Key::Left, "sp_control_left", 16, 192},
    {{88, 170, 100, 100}, plat::Key::Right, "sp_control_right", 96, 192},
    {{280, 170, 111, 100}, plat::Key::L, "sp_ladder_button", 320, 192},
    {{392, 170, 111, 100}, plat::Key::Up, "sp_control_jump", 400, 192},
};

namespace {

constexpr double kImageAlpha = 0.6;

bool same_rect(const plat::Rect& a, const plat::Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

// The controls are made again at every level start; a key already on the screen is reused
// rather than stacked on itself.
int register_key(plat::Input& in, const TouchKey& k) {
    const auto& have = in.virtual_keys();
    for (std::size_t i = 0; i < have.size(); ++i)
        if (have[i].key == k.key && same_rect(have[i].rect, k.rect)) return static_cast<int>(i);
    return in.add_virtual_key(k.rect, k.key);
}

} // namespace

void obj_virtual_buttons::on_create() {
    plat::Input& in = world().input();
    v_key_left = register_key(in, kTouchKeys[0]);
    v_key_right = register_key(in, kTouchKeys[1]);
    v_key_climb = register_key(in, kTouchKeys[2]);
    v_key_jump = register_key(in, kTouchKeys[3]);
    alpha = 0;
    alpha_in = 0.05;
    alpha_out = 0.05;
    world().video().set_overlay(plat::kOverlayWidth, plat::kOverlayHeight);
}

void obj_virtual_buttons::on_frame() {
    // Ladders far from the view are switched off and do not count: the image then holds still.
    if (!world().exists<terrain::obj_ladder>()) return;
    const obj_box* b = world().first<obj_box>();
    if (!b) return;
    if (b->touching_ladder == 1) {
        if (eng::rlt(alpha, 1)) alpha += alpha_in;
    } else if (eng::rgt(alpha, 0)) {
        alpha -= alpha_out;
    }
}

void obj_virtual_buttons::on_draw_overlay() {
    eng::World& w = world();
    auto draw = [&](const TouchKey& k, double a) {
        const int sprite = w.assets().sprite(k.image);
        if (sprite >= 0) w.video().draw_sprite(sprite, 0, k.image_x, k.image_y, 1, 1, 0, plat::kWhite, a);
    };
    draw(kTouchKeys[0], kImageAlpha);
    draw(kTouchKeys[1], kImageAlpha);
    draw(kTouchKeys[3], kImageAlpha);
    draw(kTouchKeys[2], eng::clamp(alpha, 0, kImageAlpha));
    w.video().set_overlay(plat::kOverlayWidth, plat::kOverlayHeight);
}

void obj_virtual_buttons::fields(eng::FieldVisitor& v) {
    v.field("v_key_left", v_key_left);
    v.field("v_key_right", v_key_right);
    v.field("v_key_climb", v_key_climb);
    v.field("v_key_jump", v_key_jump);
    v.field("alpha", alpha);
    v.field("alpha_in", alpha_in);
    v.field("alpha_out", alpha_out);
}

} // namespace box
