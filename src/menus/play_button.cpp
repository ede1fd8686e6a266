#include "menus/play_button.hpp"

#include <algorithm>

#include "engine/world.hpp"
#include "shell/black_effect.hpp"
#include "shell/key_hints.hpp"
#include "ui/overlay_layout.hpp"
#include "ui/texts.hpp"

namespace menus {

namespace {

constexpr double kCaptionX = ui::kOverlayCentreX;
// Just right of the ribbon's right arrow, level with the caption.
constexpr double kKeyHintLeft = 358, kKeyHintMiddle = 169;

} // namespace

void obj_play_button::on_create() {
    button.setup(ui::kOverlayCentreX, 169, 230, 170);
    blink = Blink{};
    blink.start(*this);
}

void obj_play_button::on_timer(int index) {
    // flip sets timer 0 again, which keeps the blinking going.
    if (index == 0) blink.flip(*this);
}

void obj_play_button::on_frame() { blink.step(); }

void obj_play_button::act() {
    // A second tap while the screen darkens must not start a second fade.
    if (!world().exists<shell::obj_black_effect>()) world().create<shell::obj_black_effect>(0, 0);
}

void obj_play_button::on_draw_overlay() {
    eng::World& w = world();
    x = button.button_x;
    y = button.button_y;
    dim(w, 0.5);
    if (sprite_index >= 0) w.video().draw_sprite(sprite_index, 0, ui::kOverlayCentreX, 169, 1, 1, 0, plat::kWhite, 1);
    if (const Lang l = lang(w)) {
        const double a = blink.alpha;
        const std::string_view caption = ui::tr(l, ui::N_("TAP TO START"));
        const std::string& font = shell::font(l, "body");
        glow_text(w, shell::font(l, "label"), kCaptionX, shell::layout_number(l, "caption.glow_y"), caption, a, 0.5,
                  shell::layout_number(l, "caption.glow_wrap"));
        plain_text(w, font, kCaptionX, 163, caption, plat::kBlack, a, 5, 300);
        plain_text(w, font, kCaptionX, 162, caption, plat::kWhite, a, 5, 300);
        // "Tap" on a keyboard or a pad: the key that starts, blinking with the words.
        shell::draw_key_hint(w, shell::KeyHint::Start, kKeyHintLeft, kKeyHintMiddle, std::clamp(a, 0.0, 1.0));
    }
    w.video().set_overlay(plat::kOverlayWidth, plat::kOverlayHeight);
}

void obj_play_button::fields(eng::FieldVisitor& v) {
    button.fields(v);
    blink.fields(v);
}

void object128::on_create() {
    blink = Blink{};
    // Must follow the reset above, which would restore 0.06. At 0.05 the caption needs about 20
    // frames to appear.
    blink.animate_alpha_fast = 0.05;
    blink.start(*this);
    // The caption, 25 right of and 20 above the anchor, is what must land under the title.
    const eng::View& view = world().view();
    // The offset is added before scaling and removed after, so the caption's point is scaled, not
    // the anchor. With a 480-unit overlay and a 640-unit view at 0, x = 215 becomes 240 * 640 /
    // 480 - 25 = 295, and the caption stands at 320, the middle.
    x = view.x + (x + 25) * view.w / plat::kOverlayWidth - 25;
    y = view.y + (y - 20) * view.h / plat::kOverlayHeight + 20;
}

void object128::on_timer(int index) {
    if (index == 0) blink.flip(*this);
}

void object128::on_frame() { blink.step(); }

void object128::on_draw() {
    eng::World& w = world();
    draw_self();
    const std::string_view caption = ui::shared_texts(lang(w)).title_caption;
    const double a = blink.alpha;
    glow_text(w, "fnt_d3_big", x + 25, y - 35, caption, a, 0.4, 600);
    plain_text(w, "fnt_d3", x + 25, y - 19, caption, plat::kBlack, a, 5, 300);
    plain_text(w, "fnt_d3", x + 25, y - 20, caption, plat::kWhite, a, 5, 300);
}

void object128::fields(eng::FieldVisitor& v) { blink.fields(v); }

} // namespace menus
