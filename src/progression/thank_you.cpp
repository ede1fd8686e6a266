/*
 * Shows the closing note and then returns to the main menu. One alpha value, raised on each frame,
 * drives the darkening, the large grey words and the note itself, each stopping at its own limit.
 * The timer set on creation changes the room, independently of how far the fade has come. English
 * has its note as separate lines, while the other languages have one wrapped text and a signature.
 */
#include "progression/thank_you.hpp"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/real.hpp"
#include "engine/world.hpp"
#include "ui/overlay_draw.hpp"
#include "ui/texts.hpp"
#include "shell/globals.hpp"
#include "shell/text.hpp"

namespace progression {

using namespace ui;

namespace {

// The large words' look per language; the words themselves are in the texts table.
struct WordsLook {
    shell::Lang lang;
    const char* font;
    double wrap;
};

// Searched by language when drawing; a language with no entry here gets no large words.
constexpr std::array<WordsLook, 3> kBigWords = {{
    {shell::Lang::ENG, "fnt_d3_big", 600},
    {shell::Lang::POR, "fnt_press_start_p2_medium_LEVEL", 700},
    {shell::Lang::SPA, "fnt_press_start_p2_medium_LEVEL", 700},
}};
// Indexed by a word's place in end_words, so it needs a height for each word in that list.
constexpr std::array<double, 3> kBigWordY = {20, 120, 200};
// The English note's lines, 20 apart from y 40.
constexpr double kFirstLineY = 40, kLineStep = 20;

} // namespace

void obj_thank_you_note::on_create() {
    alpha = 0;
    timer[0] = 23 * world().room_speed();
}

void obj_thank_you_note::on_frame() {
    // Stops once alpha has passed 1, so it may end slightly above; the drawing code caps it.
    if (eng::rle(alpha, 1)) alpha += 0.01;
}

void obj_thank_you_note::on_timer(int t) {
    if (t == 0) world().goto_room("rm_main_menu");
}

void obj_thank_you_note::on_draw_overlay() {
    eng::World& w = world();
    shell::set_align(w, plat::HAlign::Center, plat::VAlign::Middle);
    shell::set_color(w, plat::kWhite);
    // At 0.01 a frame the large words settle after about 50 frames, the darkening after 70 and the
    // note after 100.
    draw_dimming(w, std::min(alpha, 0.7));
    const shell::Lang lang = shell::globals(w).lang;
    const ui::Texts* t = ui::texts(lang);
    for (const WordsLook& big : kBigWords) {
        if (lang != big.lang) continue;
        for (std::size_t i = 0; i < t->end_words.size(); ++i)
            write(w, big.font, ui::kOverlayCentreX, kBigWordY[i], t->end_words[i], kGrey, std::min(alpha, 0.5), 10, big.wrap);
    }
    const double a = std::min(alpha, 1.0);
    if (lang == shell::Lang::ENG) {
        // The whole black pass comes before the white one, so no shadow falls on a white line. The
        // line with index 3 stands at 40 + 20 * 3 = 100 in white and at 102 in black. An empty
        // line draws nothing but still takes up its 20 units.
        for (const auto& [colour, drop] : {std::pair{plat::kBlack, 2.0}, std::pair{plat::kWhite, 0.0}})
            for (std::size_t i = 0; i < t->end_note_lines.size(); ++i)
                if (!t->end_note_lines[i].empty())
                    write(w, "fnt_d3_xsmall", ui::kOverlayCentreX, kFirstLineY + kLineStep * static_cast<double>(i) + drop,
                          t->end_note_lines[i], colour, a, 5, 1000);
    } else if (t) {
        const char* font = "fnt_press_start_p2_medium";
        // Same shadow order as in English: both black copies first, two units below the white ones
        // at 100 and 224.
        write(w, font, ui::kOverlayCentreX, 102, t->end_note, plat::kBlack, a, 25, 400);
        write(w, font, ui::kOverlayCentreX, 226, t->end_signature, plat::kBlack, a, 25, 400);
        write(w, font, ui::kOverlayCentreX, 100, t->end_note, plat::kWhite, a, 25, 400);
        write(w, font, ui::kOverlayCentreX, 224, t->end_signature, plat::kWhite, a, 25, 400);
    }
    shell::set_color(w, plat::kWhite);
    shell::set_alpha(w, 1);
    w.video().set_overlay(plat::kOverlayWidth, plat::kOverlayHeight);
}

void obj_thank_you_note::fields(eng::FieldVisitor& v) { v.field("alpha", alpha); }

} // namespace progression
