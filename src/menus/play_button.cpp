/*
 * Runs the start control and the subtitle, two captions that share the Blink rhythm. Each starts
 * its blink on creation, flips it when timer 0 fires and steps its alpha every frame, and drawing
 * only reads that alpha. A tap on the start control creates the black effect, which takes over
 * from there.
 */
#include "menus/play_button.hpp"

#include <algorithm>

#include "engine/world.hpp"
#include "shell/black_effect.hpp"
#include "ui/overlay_layout.hpp"
#include "ui/texts.hpp"

namespace menus {

namespace {

// The glow has its own font, height and wrap width, as the languages use different typefaces and
// caption lengths.
struct CaptionStyle {
    const char* text;
    const char* glow_font;
    double glow_y, glow_wrap;
    const char* font;
};

const CaptionStyle kEng{"TAP TO START", "fnt_d3_medium", 149, 600, "fnt_d3"};
const CaptionStyle kPor{"CLIQUE PARA COMEÇAR", "fnt_press_start_p2_medium", 162, 500, "fnt_press_start_p2"};
const CaptionStyle kSpa{"TAP PARA INICIAR", "fnt_press_start_p2_medium", 162, 1000, "fnt_press_start_p2"};

constexpr double kCaptionX = ui::kOverlayCentreX;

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
    // With no language chosen pick gives null, and the control is drawn without a caption.
    if (const CaptionStyle* c = pick(lang(w), kEng, kPor, kSpa)) {
        const double a = blink.alpha;
        glow_text(w, c->glow_font, kCaptionX, c->glow_y, c->text, a, 0.5, c->glow_wrap);
        plain_text(w, c->font, kCaptionX, 163, c->text, plat::kBlack, a, 5, 300);
        plain_text(w, c->font, kCaptionX, 162, c->text, plat::kWhite, a, 5, 300);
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
    const std::string_view caption = ui::shared_texts().title_caption;
    const double a = blink.alpha;
    glow_text(w, "fnt_d3_big", x + 25, y - 35, caption, a, 0.4, 600);
    plain_text(w, "fnt_d3", x + 25, y - 19, caption, plat::kBlack, a, 5, 300);
    plain_text(w, "fnt_d3", x + 25, y - 20, caption, plat::kWhite, a, 5, 300);
}

void object128::fields(eng::FieldVisitor& v) { blink.fields(v); }

} // namespace menus
