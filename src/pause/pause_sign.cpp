#include "pause/pause_sign.hpp"

#include "engine/world.hpp"
#include "pause/pause_menu.hpp"
#include "shell/key_hints.hpp"

namespace pausing {

namespace {

constexpr int kSignX = 446, kSignY = 19;
constexpr double kSignScale = 0.7;

} // namespace

void open_pause_menu(eng::World& w) {
    if (!w.exists<obj_pause_menu>()) w.create<obj_pause_menu>(0, 0);
}

void obj_DRAW_pause_sign::on_create() {
    // A generous square that reaches past the screen's corner, easy to hit with a thumb.
    button.setup(kSignX, kSignY, 100, 100);
    look.sprite = world().assets().sprite("sp_pause_sign");
    look.xscale = look.yscale = kSignScale;
    with_feedback = false;
}

// Opening the menu switches the sign off, so a second tap cannot reach it.
void obj_DRAW_pause_sign::act() { open_pause_menu(world()); }

void obj_DRAW_pause_sign::on_frame() {
    if (world().system().take_paused_by_system()) open_pause_menu(world());
}

// The sign stands in every level and nowhere else, so the restart key restarts levels only.
// It acts on the release, as the developer's R does, so the two of them restart once.
void obj_DRAW_pause_sign::on_key(eng::KeyStage stage, plat::Key key) {
    if (stage != eng::KeyStage::Released) return;
    if (key == plat::Key::Back) open_pause_menu(world());
    if (key == plat::Key::Restart) world().restart_room();
}

void obj_DRAW_pause_sign::draw_texts() {
    eng::World& w = world();
    constexpr double kSignLeft = kSignX - 20 * kSignScale, kSpace = 3;
    const double width = shell::key_hint_width(w, shell::KeyHint::Pause);
    if (width > 0) shell::draw_key_hint(w, shell::KeyHint::Pause, kSignLeft - kSpace - width, kSignY);
}

void obj_pause_button::on_draw_overlay() {
    eng::World& w = world();
    if (sprite_index >= 0) w.video().draw_sprite(sprite_index, 0, kSignX, kSignY, kSignScale, kSignScale, 0, plat::kWhite, 1);
    w.video().set_overlay(plat::kOverlayWidth, plat::kOverlayHeight);
}

} // namespace pausing
