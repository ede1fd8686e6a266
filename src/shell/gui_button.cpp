/*
 * Turns pointer input and keyboard focus into button actions. setup fixes the edges that the hit
 * test and the focus rectangle read, update joins a completed tap with a choice made by the keys,
 * and draw shows the armed state the last update left. ScreenButton runs this cycle for an
 * instance and calls act when update returns true.
 */
#include "shell/gui_button.hpp"

#include <string>

#include "engine/world.hpp"
#include "shell/button_focus.hpp"
#include "shell/sound.hpp"

namespace shell {

void GuiButton::setup(int x, int y, int width, int height) {
    button_x = x;
    button_y = y;
    button_width = width;
    button_height = height;
    // Both edges belong to the button: width 10 at x 100 gives left 95 and right 104.
    button_left = button_x - button_width / 2;
    button_right = button_left + button_width - 1;
    button_top = button_y - button_height / 2;
    button_bottom = button_top + button_height - 1;
}

bool GuiButton::contains(double px, double py) const {
    return button_left <= px && px <= button_right && button_top <= py && py <= button_bottom;
}

bool GuiButton::update(eng::World& w) {
    ButtonFocus* focus = button_focus(w);
    const bool chosen = focus && focus->enroll(w, focus_rect(), safe_start);
    // tapped stands first because it also refreshes mouse_over and button_pressed; after a true
    // `chosen` it would be skipped.
    if (!tapped(w.input()) && !chosen) return false;
    play_effect_once(w, "snd_button_pressed");
    return true;
}

bool GuiButton::tapped(const plat::Input& in) {
    mouse_over = contains(in.pointer_x(), in.pointer_y()) ? 1 : 0;
    // Leaving the rectangle disarms the button, so sliding back in and releasing does nothing.
    if (mouse_over == 0) {
        button_pressed = 0;
        return false;
    }
    // A press and a release in the same frame arm the button and do not act.
    if (in.pointer_went_down()) {
        button_pressed = 1;
        return false;
    }
    return in.pointer_went_up() && button_pressed == 1;
}

FocusRect GuiButton::focus_rect() const {
    // The far edges here lie one past the last unit inside, so 95 to 104 becomes 95 to 105, and
    // right minus left is the width.
    return {button_left, button_top, button_right + 1, button_bottom + 1};
}

void GuiButton::fields(eng::FieldVisitor& v, std::string_view suffix) {
    auto name = [&](const char* base) { return std::string(base) + std::string(suffix); };
    v.field(name("button_x"), button_x);
    v.field(name("button_y"), button_y);
    v.field(name("button_width"), button_width);
    v.field(name("button_height"), button_height);
    v.field(name("button_left"), button_left);
    v.field(name("button_right"), button_right);
    v.field(name("button_top"), button_top);
    v.field(name("button_bottom"), button_bottom);
    v.field(name("mouse_over"), mouse_over);
    v.field(name("button_pressed"), button_pressed);
}

void GuiButton::draw(eng::World& w, const Look& look, bool show_feedback) const {
    plat::Video& v = w.video();
    const int frame = static_cast<int>(look.frame);
    // Drawn back to front; a negative sprite index leaves that layer out.
    if (look.glow >= 0) v.draw_sprite(look.glow, 0, button_x, button_y, 1, 1, 0, plat::kWhite, 1);
    if (look.sprite >= 0) v.draw_sprite(look.sprite, frame, button_x, button_y, look.xscale, look.yscale, 0, plat::kWhite, 1);
    if (show_feedback && button_pressed == 1 && look.feedback >= 0)
        v.draw_sprite(look.feedback, frame, button_x, button_y, look.xscale, look.yscale, 0, plat::kWhite, 1);
}

void ScreenButton::on_end_frame() {
    if (button.update(world())) act();
}

void ScreenButton::on_draw_overlay() {
    x = button.button_x;
    y = button.button_y;
    button.draw(world(), look, with_feedback);
    draw_texts();
    world().video().set_overlay(plat::kOverlayWidth, plat::kOverlayHeight);
}

} // namespace shell
