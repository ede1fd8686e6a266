/*
 * Fades a tip's texts in and out and draws them over the level. Each frame moves alpha up while a
 * player's box overlaps the tip and down otherwise, and drawing uses that alpha for both heading
 * and hint. The texts are looked up once, by kind name, in the constructor, but the page is picked
 * at every draw, so it follows a change of language.
 */
#include "world/tips.hpp"

#include "engine/real.hpp"
#include "engine/world.hpp"
#include "rooms/kind_traits.hpp"
#include "shell/globals.hpp"
#include "shell/sound.hpp"
#include "shell/text.hpp"

namespace world {

namespace {

constexpr plat::Color kHeadingGrey{0x80, 0x80, 0x80};
// The heading is a watermark behind the hint: it never darkens past this.
constexpr double kHeadingMostAlpha = 0.4;
constexpr double kHeadingLineSep = 10, kHeadingWrap = 600;
constexpr double kHintLineSep = 5;

} // namespace

Tip::Tip(std::string_view kind, double step, bool sounds, bool bubble)
    : texts_(ui::tip_texts_of(kind)), step_(step), sounds_(sounds), bubble_(bubble) {}

void Tip::on_create() {
    alpha = 0;
    play_text_sound = 1;
}

// Goes by the player trait instead of one kind's name, so any kind that carries the trait sets off
// the tip.
bool Tip::player_inside() const {
    for (eng::KindId boxes : world().registry().kinds_with(traits::kPlayer))
        if (place_meeting(x, y, boxes)) return true;
    return false;
}

void Tip::on_frame() {
    if (player_inside()) {
        if (eng::rlt(alpha, 1)) alpha += step_;
        if (sounds_ && play_text_sound == 1) {
            shell::play_effect(world(), "snd_text_open");
            // Cleared after the chime so that staying inside does not repeat it; leaving the area
            // sets it again.
            play_text_sound = 0;
        }
    } else {
        if (eng::rgt(alpha, 0)) alpha -= step_;
        play_text_sound = 1;
    }
}

void Tip::on_draw() {
    eng::World& w = world();
    // The bubble keeps its own size, at the middle of the area the designer drew for the tip.
    if (bubble_ && sprite_index >= 0)
        w.video().draw_sprite(sprite_index, static_cast<int>(image_index), x, y, 1, 1, 0, image_blend, image_alpha);
    // The bubble is already drawn by now, so it stays visible while the texts are faded out.
    if (!texts_ || eng::rle(alpha, 0)) return;
    const shell::Lang lang = shell::globals(w).lang;
    const ui::TipPage* page = ui::tip_page(*texts_, lang);
    if (!page) return;
    const bool round = ui::tip_uses_round_font(*texts_, lang);

    shell::set_align(w, plat::HAlign::Center, plat::VAlign::Middle);
    shell::set_font(w, round ? "fnt_d3_big" : "fnt_press_start_p2_medium_LEVEL");
    shell::set_color(w, kHeadingGrey);
    // The heading follows the fade up to the cap: at alpha 0.2 it is drawn at 0.2, at 0.7 only at
    // 0.4.
    shell::set_alpha(w, eng::clamp(alpha, 0, kHeadingMostAlpha));
    shell::draw_text(w, x + page->heading.dx, y + page->heading.dy, page->heading.text, kHeadingLineSep, kHeadingWrap);

    shell::set_font(w, round ? "fnt_d3" : "fnt_press_start_p2");
    shell::set_alpha(w, alpha);
    for (plat::Color c : {plat::kBlack, plat::kWhite}) {
        // The black copy one unit lower is the hint's shadow.
        const double drop = c == plat::kBlack ? 1 : 0;
        shell::set_color(w, c);
        for (int i = 0; i < page->hint_lines; ++i) {
            const ui::TipLine& line = page->hint[static_cast<std::size_t>(i)];
            shell::draw_text(w, x + line.dx, y + line.dy + drop, line.text, kHintLineSep, page->hint_wrap);
        }
    }
    // Puts colour and opacity back, so what is drawn next does not inherit the tip's fade.
    shell::set_color(w, plat::kWhite);
    shell::set_alpha(w, 1);
}

void Tip::fields(eng::FieldVisitor& v) {
    v.field("alpha", alpha);
    // A silent tip never clears this flag, so only the chiming ones have a state to expose.
    if (sounds_) v.field("play_text_sound", play_text_sound);
}

} // namespace world
