#include "menus/main_menu.hpp"

#include <chrono>
#include <string>

#include "engine/world.hpp"
#include "menus/menu_draw.hpp"
#include "ui/overlay_layout.hpp"

namespace menus {

const std::array<std::string_view, 8> kMenuBackgrounds = {
    "sp_bg_menu_dawn",   "sp_bg_menu_dusk",   "sp_bg_menu_night", "sp_bg_menu_lake",
    "sp_bg_menu_cavern", "sp_bg_menu_meadow", "sp_bg_menu_snow",  "sp_bg_menu_ruins",
};

namespace {
constexpr double kBoxStartX = 40, kBoxStartY = 4;
constexpr double kBoxFloorY = 239;  // where the fall ends and the walk begins
constexpr double kBoxGoneX = 600;   // far enough past the right edge to be out of sight
} // namespace

void obj_random_background_for_main_menu::on_create() {
    eng::World& w = world();
    // Every visit draws afresh; a run with a fixed seed (tests, replays) keeps its sequence.
    if (!w.services().rng_fixed)
        w.rng().reseed(static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    const auto pick = static_cast<std::size_t>(w.rng().whole(static_cast<long>(kMenuBackgrounds.size()) - 1));
    std::vector<eng::Background>& layers = w.backgrounds();
    if (layers.empty()) layers.resize(1);
    eng::Background& b = layers[0];
    b.sprite = std::string(kMenuBackgrounds[pick]);
    b.x = 0;
    b.y = 0;
    // Wider displays see more of the room than the art's 480 units: it repeats sideways.
    b.htile = true;
    b.visible = true;
}

void obj_title::on_draw_overlay() {
    x = ui::kOverlayCentreX;
    y = 70;
    if (sprite_index >= 0) world().video().draw_sprite(sprite_index, 0, x, y, 1, 1, 0, plat::kWhite, 1);
    world().video().set_overlay(plat::kOverlayWidth, plat::kOverlayHeight);
}

void obj_main_menu_animation::on_create() { image_speed = 0.15; }

void obj_main_menu_animation::on_draw_overlay() {
    x = ui::kOverlayCentreX;
    y = 135;
    if (sprite_index >= 0)
        world().video().draw_sprite(sprite_index, static_cast<int>(image_index), x, y, 1, 1, 0, plat::kWhite, 1);
    world().video().set_overlay(plat::kOverlayWidth, plat::kOverlayHeight);
}

void obj_box_main_menu::on_create() {
    x = kBoxStartX;
    y = kBoxStartY;
    hspeed = 0;
    vspeed = 2;
    change_direction = 1;
    image_speed = 0.1; // the box breathes as it goes, as it does at rest in a level
    if (!world().exists<obj_box_eye_animation_main_menu>()) world().create<obj_box_eye_animation_main_menu>(x, y + 1);
}

// The runtime has moved the box by now, so the tests see where it will be drawn.
void obj_box_main_menu::on_end_frame() {
    if (y >= kBoxFloorY && change_direction == 1) {
        vspeed = 0;
        hspeed = 1;
        change_direction = 0;
    }
    if (x >= kBoxGoneX) destroy();
}

void obj_box_main_menu::on_destroy() { world().create<obj_box_main_menu>(kBoxStartX, kBoxStartY); }

void obj_box_main_menu::on_draw_overlay() {
    if (sprite_index >= 0)
        world().video().draw_sprite(sprite_index, static_cast<int>(image_index), x, y, image_xscale, image_yscale, 0,
                                    plat::kWhite, 1);
    world().video().set_overlay(plat::kOverlayWidth, plat::kOverlayHeight);
}

void obj_box_main_menu::fields(eng::FieldVisitor& v) { v.field("change_direction", change_direction); }

void obj_box_eye_animation_main_menu::on_create() { image_speed = 0.3; }

// After the box has moved and turned, so the eye never trails a step behind it.
void obj_box_eye_animation_main_menu::on_end_frame() {
    obj_box_main_menu* box = world().first<obj_box_main_menu>();
    if (!box) return;
    x = box->x;
    y = box->y + 1;
    image_xscale = box->image_xscale == -1 ? -1 : 1;
}

void obj_box_eye_animation_main_menu::on_draw_overlay() {
    if (sprite_index >= 0)
        world().video().draw_sprite(sprite_index, static_cast<int>(image_index), x, y, image_xscale, 1, 0,
                                    plat::kWhite, 1);
    world().video().set_overlay(plat::kOverlayWidth, plat::kOverlayHeight);
}

} // namespace menus
