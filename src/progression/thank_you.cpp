/*
 * Fades in the closing note over a dimmed screen and then leaves for the main menu. One alpha,
 * raised every frame, drives the whole fade, and the drawing caps it separately for the dimming,
 * the large words and the note. Where each text stands comes from the language's layout, which
 * also decides whether the note is set line by line or as one wrapped paragraph.
 */
#include "progression/thank_you.hpp"

#include <algorithm>
#include <array>
#include <span>
#include <utility>
#include <vector>

#include "engine/real.hpp"
#include "engine/world.hpp"
#include "ui/overlay_draw.hpp"
#include "ui/texts.hpp"
#include "shell/globals.hpp"
#include "shell/text.hpp"

namespace progression {

using namespace ui;

namespace {

// The note's pieces: its lines one under another (as English sets it), or the whole note wrapped
// as one paragraph with the signature under it.
std::vector<std::pair<std::string_view, double>> note_pieces(shell::Lang l, const ui::Texts& t) {
    // The pieces are views into the language's texts, not copies, so those texts must outlive the
    // list.
    std::vector<std::pair<std::string_view, double>> pieces;
    if (shell::layout_number(l, "end.note_lines") == 0) {
        pieces.emplace_back(t.end_note, shell::layout_number(l, "end.note_y"));
        pieces.emplace_back(t.end_signature, shell::layout_number(l, "end.signature_y"));
        return pieces;
    }
    const double step = shell::layout_number(l, "end.line_step");
    double y = shell::layout_number(l, "end.note_y");
    // A blank line yields no piece but still moves y on, which makes the paragraph break: "a",
    // blank, "b" from y 100 with step 20 puts a at 100 and b at 140.
    for (std::string_view rest = t.end_note;; y += step) {
        const std::size_t end = rest.find('\n');
        if (!rest.substr(0, end).empty()) pieces.emplace_back(rest.substr(0, end), y);
        // This must come before the next cut: npos + 1 wraps to 0, so the last line would be taken
        // again without end.
        if (end == std::string_view::npos) break;
        rest = rest.substr(end + 1);
    }
    return pieces;
}

} // namespace

void obj_thank_you_note::on_create() {
    alpha = 0;
    timer[0] = 23 * world().room_speed();
}

void obj_thank_you_note::on_frame() {
    // Stops just above 1, so the drawing still needs its own caps.
    if (eng::rle(alpha, 1)) alpha += 0.01;
}

void obj_thank_you_note::on_timer(int t) {
    if (t == 0) world().goto_room("rm_main_menu");
}

void obj_thank_you_note::on_draw_overlay() {
    eng::World& w = world();
    shell::set_align(w, plat::HAlign::Center, plat::VAlign::Middle);
    shell::set_color(w, plat::kWhite);
    draw_dimming(w, std::min(alpha, 0.7));
    const shell::Lang lang = shell::globals(w).lang;
    if (const ui::Texts* t = ui::texts(lang)) {
        // The large words stand in the note's gaps: above it, in its paragraph break, under it.
        const std::span<const double> ys = shell::layout(lang, "end.words_y");
        const double wrap = shell::layout_number(lang, "end.words_wrap");
        // Stops at the shorter of the two lists, so a word without a place is left out.
        for (std::size_t i = 0; i < t->end_words.size() && i < ys.size(); ++i)
            write(w, shell::font(lang, "heading"), ui::kOverlayCentreX, ys[i], t->end_words[i], kGrey, std::min(alpha, 0.5),
                  10, wrap);
        const double a = std::min(alpha, 1.0);
        const double sep = shell::layout_number(lang, "end.note_sep");
        const double note_wrap = shell::layout_number(lang, "end.note_wrap");
        const std::string& font = shell::font(lang, "name");
        const auto pieces = note_pieces(lang, *t);
        // All the black copies go down before the first white one, so no line's shadow can cover
        // the white letters of its neighbour.
        for (const auto& [colour, drop] : {std::pair{plat::kBlack, 2.0}, std::pair{plat::kWhite, 0.0}})
            for (const auto& [text, y] : pieces) write(w, font, ui::kOverlayCentreX, y + drop, text, colour, a, sep, note_wrap);
    }
    shell::set_color(w, plat::kWhite);
    shell::set_alpha(w, 1);
    w.video().set_overlay(plat::kOverlayWidth, plat::kOverlayHeight);
}

void obj_thank_you_note::fields(eng::FieldVisitor& v) { v.field("alpha", alpha); }

} // namespace progression
