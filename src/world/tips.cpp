#include "world/tips.hpp"

#include <algorithm>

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
// The sign is 32 units tall, drawn about its middle; the texts stand above it, the hint's
// lines nearest, the heading over them, a few units apart, so the sign, the box beside it
// and every line stay clear of each other.
constexpr double kSignHalf = 16, kGap = 3;
constexpr double kHintLine = 18, kHeadingLine = 30, kTopBand = 40, kKeySpace = 4;
// Both fonts give a Latin letter half their height in width: enough to keep a line inside
// the view without measuring it.
constexpr double kHintLetter = 8, kHeadingLetter = 16;

std::size_t letters(std::string_view utf8) {
    std::size_t n = 0;
    for (const char c : utf8) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

// The middle of a line `width` wide, moved as little as needed to keep it inside the view.
double inside_view(const eng::World& w, double x, double width) {
    const eng::View& v = w.view();
    const double half = width / 2 + 2;
    if (2 * half >= v.w) return v.x + v.w / 2;
    return std::clamp(x, v.x + half, v.x + v.w - half);
}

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
    if (!texts_ || eng::rle(alpha, 0)) return;
    const shell::Lang lang = shell::globals(w).lang;
    const ui::TipPage tip_page = ui::tip_page(*texts_, lang);
    if (tip_page.hint_lines == 0) return;
    const ui::TipPage* page = &tip_page;
    const shell::Lang fonts = ui::tip_language(*texts_, lang);

    // Above the sign; under it instead where the block would reach into the band at the top of
    // the view that the hearts and the pause sign hold.
    // Clear of the sign and of the whole area the player stands in.
    const eng::Box area = bbox();
    const double block = kHeadingLine + kGap + page->hint_lines * kHintLine;
    double hint_bottom = std::min(y - kSignHalf, area.top) - kGap;
    if (hint_bottom - block < w.view().y + kTopBand) hint_bottom = std::max(y + kSignHalf, area.bottom + 1) + kGap + block;
    const double heading_bottom = hint_bottom - page->hint_lines * kHintLine - kGap;
    shell::set_align(w, plat::HAlign::Center, plat::VAlign::Bottom);
    shell::set_font(w, shell::font(fonts, "heading"));
    shell::set_color(w, kHeadingGrey);
    shell::set_alpha(w, eng::clamp(alpha, 0, kHeadingMostAlpha));
    const double heading_w = letters(page->heading.text) * kHeadingLetter;
    shell::draw_text(w, inside_view(w, x + page->heading.dx, heading_w), heading_bottom, page->heading.text);

    shell::set_font(w, shell::font(fonts, "body"));
    shell::set_alpha(w, alpha);
    for (plat::Color c : {plat::kBlack, plat::kWhite}) {
        // The black copy one unit lower is the hint's shadow.
        const double drop = c == plat::kBlack ? 1 : 0;
        shell::set_color(w, c);
        for (int i = 0; i < page->hint_lines; ++i) {
            const ui::TipLine& line = page->hint[static_cast<std::size_t>(i)];
            const double bottom = hint_bottom - (page->hint_lines - 1 - i) * kHintLine;
            const bool last = i + 1 == page->hint_lines;
            // The key's picture follows the last line, and the two keep inside the view together.
            const double key = last && key_hint ? shell::key_hint_width(w, *key_hint) : 0;
            const double beside = key > 0 ? key + kKeySpace : 0;
            const double text_w = letters(line.text) * kHintLetter;
            const double middle = inside_view(w, x + line.dx, text_w + beside) - beside / 2;
            shell::draw_text(w, middle, bottom + drop, line.text);
            if (key > 0 && drop == 0)
                shell::draw_key_hint(w, *key_hint, middle + text_w / 2 + kKeySpace, bottom - kHintLine / 2, alpha);
        }
    }
    shell::set_color(w, plat::kWhite);
    shell::set_alpha(w, 1);
}

void Tip::fields(eng::FieldVisitor& v) {
    v.field("alpha", alpha);
    // A silent tip never clears this flag, so only the chiming ones have a state to expose.
    if (sounds_) v.field("play_text_sound", play_text_sound);
}

} // namespace world
