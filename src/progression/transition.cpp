/*
 * Runs the screen between two levels. The bar fades in the dimming, the banner, the level names
 * and the finish record, while a box drops onto the banner, runs along it and falls off. The box's
 * timer ends the screen: it destroys the box, and the box's destroy handler changes the room. Both
 * the texts and the choice of the next room read last_level, so it must keep the finished level's
 * room until then.
 */
#include "progression/transition.hpp"

#include <algorithm>
#include <span>
#include <string>

#include "engine/real.hpp"
#include "engine/world.hpp"
#include "progression/finish_record.hpp"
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

struct Spot {
    double x, y;
};

// A missing number counts as 0: a layout entry holding just 120 gives (120, 0), and an empty one
// the corner (0, 0).
Spot spot(shell::Lang l, const char* key) {
    const std::span<const double> v = shell::layout(l, key);
    return {v.size() > 0 ? v[0] : 0, v.size() > 1 ? v[1] : 0};
}

// The large words behind, the level names in front. Each large word has its level's name
// beside it on the same row, never over it, and the bottom row stays clear of the screen's
// edge; the places are the language's own ("transition.*" in its record).
void draw_transition_texts(obj_level_change_transition_bar& bar, shell::Lang lang) {
    eng::World& w = bar.world();
    const int level = world::level_of_room_index(shell::globals(w).last_level);
    const ui::Texts* words = ui::texts(lang);
    // Room indexes that belong to no level give 0. Leaving here draws no texts and does not touch
    // the pen.
    if (level == 0 || !words) return;
    // After the last level there is no level + 1 to name, so the home words and their own places
    // take over.
    const bool last = level == kLevels;
    // Both follow the same fade until their caps: at alpha 0.8 the large words hold at 0.5 while
    // the names are at 0.8.
    const double faint = std::min(bar.alpha, 0.5);
    const double full = std::min(bar.alpha, 1.0);
    const std::string& big_font = shell::font(lang, "heading");
    const Spot completed_at = spot(lang, "transition.completed");
    const Spot big_at = spot(lang, last ? "transition.home" : "transition.unlocked");
    write(w, big_font, completed_at.x, completed_at.y, words->completed, kGrey, faint, 5, 1000);
    write(w, big_font, big_at.x, big_at.y, last ? words->home : words->unlocked, kGrey, faint, 5, 1000);

    const std::string finished = ui::level_name(lang, level);
    const std::string next = last ? std::string(words->home) : ui::level_name(lang, level + 1);
    // The white names stand here; their black copies two units lower.
    const Spot finished_at = spot(lang, "transition.finished");
    const Spot next_at = spot(lang, last ? "transition.home_name" : "transition.next");
    const std::string& name_font = shell::font(lang, "name");
    // Black pass first, then white, so that the white names end up on top of the shadows.
    for (const auto& [colour, drop] : {std::pair{plat::kBlack, 2.0}, std::pair{plat::kWhite, 0.0}}) {
        write(w, name_font, finished_at.x, finished_at.y + drop, finished, colour, full, 5, 1000);
        write(w, name_font, next_at.x, next_at.y + drop, next, colour, full, 5, 1000);
    }
    shell::set_color(w, plat::kWhite);
    shell::set_alpha(w, 1);
}

} // namespace

void script_level_change_transition(obj_level_change_transition_bar& bar) {
    draw_transition_texts(bar, shell::globals(bar.world()).lang);
}

void obj_level_change_transition_bar::on_frame() {
    if (eng::rle(alpha, 1)) alpha += alpha_step;
}

void obj_level_change_transition_bar::on_draw_overlay() {
    eng::World& w = world();
    // Drawn from back to front: the dimming must come first or it would darken the banner and
    // texts as well.
    draw_dimming(w, std::min(alpha, 0.7));
    draw_named(w, "sp_room_change_transition", cord_x, cord_y, 1, 1, alpha);
    // The layout's places for these texts are their top left corners, so the alignment is set
    // before any of them is written.
    shell::set_align(w, plat::HAlign::Left, plat::VAlign::Top);
    script_level_change_transition(*this);
    draw_finish_record(w, world::level_of_room_index(shell::globals(w).last_level), alpha);
    w.video().set_overlay(plat::kOverlayWidth, plat::kOverlayHeight);
}

void obj_level_change_transition_bar::fields(eng::FieldVisitor& v) {
    v.field("cord_x", cord_x);
    v.field("cord_y", cord_y);
    v.field("alpha", alpha);
    v.field("alpha_step", alpha_step);
}

void obj_box_level_change::on_create() {
    x = 40;
    y = 4;
    vspeed = 4;
    change_direction = 1;
    image_speed = 0.2;
    if (!world().exists<obj_box_eye_level_change>()) world().create<obj_box_eye_level_change>(x, y + 1);
    // This timer, not the box's position, decides how long the screen lasts; the box may be well
    // below the banner by then.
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
        // Needs no flag: with hspeed at 0, x stays past 440 and later frames set the same speeds
        // again. At 1.5 a step the run from 40 takes 267 steps and ends at 440.5.
        hspeed = 0;
        vspeed = 3;
    }
}

// Destroying the box is what leaves the screen, so do not destroy it for any other purpose.
void obj_box_level_change::on_destroy() {
    world().goto_room(room_after_completion(shell::globals(world()).last_level));
}

void obj_box_level_change::fields(eng::FieldVisitor& v) { v.field("change_direction", change_direction); }

void obj_box_eye_level_change::on_create() { image_speed = 0.3; }

void obj_box_eye_level_change::on_frame() {
    if (auto* box = world().first<obj_box_level_change>()) follow_box(*this, *box);
}

void obj_box_eye_level_change::on_draw_overlay() {
    draw_self_on_overlay(*this);
    world().video().set_overlay(plat::kOverlayWidth, plat::kOverlayHeight);
}

void register_transition_kinds(eng::KindRegistry& k) {
    // Lower depths lie in front: the banner at the back, then the box, then its eyes.
    k.add<obj_level_change_transition_bar>("obj_level_change_transition_bar").depth(10);
    k.add<obj_box_level_change>("obj_box_level_change").sprite("sp_box").depth(0);
    k.add<obj_box_eye_level_change>("obj_box_eye_level_change").sprite("sp_box_eyes").depth(-1);
}

} // namespace progression
