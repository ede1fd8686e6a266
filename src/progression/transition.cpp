/*
 * Plays the scene between a finished level and the next select screen. The bar object darkens the
 * overlay, fades in the banner and writes the finished and the unlocked level's names in a layout
 * chosen by language. Meanwhile a box drops onto the banner, runs along it and falls off, with its
 * eyes following. The box's timer ends the scene: it destroys the box, and on_destroy changes the
 * room. Both the names and the destination come from the global last_level.
 */
#include "progression/transition.hpp"

#include <algorithm>
#include <string>

#include "engine/real.hpp"
#include "engine/world.hpp"
#include "progression/level_screens.hpp"
#include "ui/overlay_draw.hpp"
#include "ui/texts.hpp"
#include "progression/select_decorations.hpp"
#include "shell/globals.hpp"
#include "shell/text.hpp"
#include "world/stone_counts.hpp"

namespace progression {

using namespace ui;

namespace {

// A text position in overlay units, taken as the left top corner because on_draw_overlay sets that
// alignment before the texts are drawn.
struct Spot {
    double x, y;
};

// One language's layout: the large words behind, the level names in front.
struct TransitionLayout {
    // Picks the texts table and the level names that go with this layout.
    shell::Lang lang;
    Spot completed_at;
    Spot unlocked_at;
    // Takes the place of unlocked_at after the last level, when there is nothing left to unlock.
    Spot home_at;
    const char* big_font;
    Spot finished_at;  // white; the black copy lies two units lower
    Spot next_at;      // white
    const char* name_font;
};

constexpr TransitionLayout kEnglish{shell::Lang::ENG, {65, -3}, {164, 226}, {282, 226},
                                    "fnt_d3_big", {80, 5},   {305, 241}, "fnt_d3_xsmall"};
constexpr TransitionLayout kPortuguese{shell::Lang::POR, {73, 6}, {85, 240}, {299, 239},
                                       "fnt_press_start_p2_medium_LEVEL", {80, 11}, {285, 242},
                                       "fnt_press_start_p2_medium"};
constexpr TransitionLayout kSpanish{shell::Lang::SPA, {73, 6}, {85, 240}, {299, 239},
                                    "fnt_press_start_p2_medium_LEVEL", {80, 11}, {285, 242},
                                    "fnt_press_start_p2_medium"};
// Home, in place of the next level after the last one, stands alike in every language.
constexpr Spot kHomeName{335, 241};

// Draws all the words for one language, the large grey ones first so that the names lie over them.
void draw_transition_texts(obj_level_change_transition_bar& bar, const TransitionLayout& t) {
    eng::World& w = bar.world();
    // last_level holds a room index, not a level number: level N is room N + 7, so 12 stands for
    // level 5, and the names shown are those of levels 5 and 6.
    const int level = world::level_of_room_index(shell::globals(w).last_level);
    // A room index that belongs to no level leaves the banner without words.
    if (level == 0) return;
    const bool last = level == kLevels;
    const ui::Texts& words = *ui::texts(t.lang);
    // The large words stop at half strength, so the names in front stay readable; those go up to
    // full strength.
    const double faint = std::min(bar.alpha, 0.5);
    const double full = std::min(bar.alpha, 1.0);
    write(w, t.big_font, t.completed_at.x, t.completed_at.y, words.completed, kGrey, faint, 5, 1000);
    if (last) write(w, t.big_font, t.home_at.x, t.home_at.y, words.home, kGrey, faint, 5, 1000);
    else write(w, t.big_font, t.unlocked_at.x, t.unlocked_at.y, words.unlocked, kGrey, faint, 5, 1000);

    const std::string finished = ui::level_name(t.lang, level);
    // The last level has no successor to name, so the word for home stands in and level + 1 is not
    // looked up.
    const std::string next = last ? std::string(words.home) : ui::level_name(t.lang, level + 1);
    const Spot next_at = last ? kHomeName : t.next_at;
    // Black first and two units lower, then white on top, which gives the names their shadow.
    for (const auto& [colour, drop] : {std::pair{plat::kBlack, 2.0}, std::pair{plat::kWhite, 0.0}}) {
        write(w, t.name_font, t.finished_at.x, t.finished_at.y + drop, finished, colour, full, 5, 1000);
        write(w, t.name_font, next_at.x, next_at.y + drop, next, colour, full, 5, 1000);
    }
    // Puts colour and opacity back so that the box, its eyes and later drawing do not inherit the
    // fade.
    shell::set_color(w, plat::kWhite);
    shell::set_alpha(w, 1);
}

} // namespace

// The three language scripts differ just in the layout they pass on; a change to how the words are
// drawn belongs in draw_transition_texts.
void script_level_change_transition_ENG(obj_level_change_transition_bar& bar) { draw_transition_texts(bar, kEnglish); }
void script_level_change_transition_POR(obj_level_change_transition_bar& bar) { draw_transition_texts(bar, kPortuguese); }
void script_level_change_transition_SPA(obj_level_change_transition_bar& bar) { draw_transition_texts(bar, kSpanish); }

void obj_level_change_transition_bar::on_frame() {
    // May end a little above 1, as the last step is added while alpha is still within the limit.
    if (eng::rle(alpha, 1)) alpha += alpha_step;
}

void obj_level_change_transition_bar::on_draw_overlay() {
    eng::World& w = world();
    // Order matters here: the darkening goes under the banner, and the banner under the words. A
    // language other than the three shows the banner alone.
    draw_dimming(w, std::min(alpha, 0.7));
    draw_named(w, "sp_room_change_transition", cord_x, cord_y, 1, 1, alpha);
    shell::set_align(w, plat::HAlign::Left, plat::VAlign::Top);
    const shell::Lang lang = shell::globals(w).lang;
    if (lang == shell::Lang::ENG) script_level_change_transition_ENG(*this);
    else if (lang == shell::Lang::POR) script_level_change_transition_POR(*this);
    else if (lang == shell::Lang::SPA) script_level_change_transition_SPA(*this);
    w.video().set_overlay(plat::kOverlayWidth, plat::kOverlayHeight);
}

void obj_level_change_transition_bar::fields(eng::FieldVisitor& v) {
    v.field("cord_x", cord_x);
    v.field("cord_y", cord_y);
    v.field("alpha", alpha);
    v.field("alpha_step", alpha_step);
}

// Starts near the upper left and drops at 4 units a step: from 4 it passes 143 after 35 steps, at
// y 144. The timer set here, not the box's position, decides when the scene ends.
void obj_box_level_change::on_create() {
    x = 40;
    y = 4;
    vspeed = 4;
    change_direction = 1;
    image_speed = 0.2;
    if (!world().exists<obj_box_eye_level_change>()) world().create<obj_box_eye_level_change>(x, y + 1);
    timer[0] = 6 * world().room_speed();
}

void obj_box_level_change::on_timer(int t) {
    if (t == 0) destroy();
}

void obj_box_level_change::on_draw_overlay() {
    draw_self_on_overlay(*this);
    // Lands on the banner's track and runs along it.
    if (eng::rge(y, 143) && change_direction == 1) {
        vspeed = 0;
        hspeed = 1.5;
        change_direction = 0;
    }
    // Past the banner's end it falls off.
    if (eng::rge(x, 440)) {
        hspeed = 0;
        vspeed = 3;
    }
}

// This is the scene's exit, so destroying the box for any other reason would change the room as
// well. With last_level 13, level 6 was finished, level 7 is next, and the game goes to select
// screen 2.
void obj_box_level_change::on_destroy() {
    world().goto_room(room_after_completion(shell::globals(world()).last_level));
}

void obj_box_level_change::fields(eng::FieldVisitor& v) { v.field("change_direction", change_direction); }

void obj_box_eye_level_change::on_create() { image_speed = 0.3; }

void obj_box_eye_level_change::on_frame() {
    // The eyes copy the box after it has been found anew each frame, and stay put when there is
    // none.
    if (auto* box = world().first<obj_box_level_change>()) follow_box(*this, *box);
}

void obj_box_eye_level_change::on_draw_overlay() {
    draw_self_on_overlay(*this);
    world().video().set_overlay(plat::kOverlayWidth, plat::kOverlayHeight);
}

// Drawn from the greatest depth to the smallest: the banner with its words, then the box, then the
// eyes on the box.
void register_transition_kinds(eng::KindRegistry& k) {
    k.add<obj_level_change_transition_bar>("obj_level_change_transition_bar").depth(10);
    k.add<obj_box_level_change>("obj_box_level_change").sprite("sp_box").depth(0);
    k.add<obj_box_eye_level_change>("obj_box_eye_level_change").sprite("sp_box_eyes").depth(-1);
}

} // namespace progression
