/*
 * Walks the boxes across the select screens, keeps a pair of eyes on each, and pulses the slogan.
 * A box checks its own position after drawing itself and calls destroy at the end of its path; its
 * destroy handler makes the next box, so the walk loops. The eyes outlive each lap and look up the
 * current box afresh every frame. The slogan runs on its own, growing or shrinking by a flag, and
 * shares the pen with the other overlay texts.
 */
#include "progression/select_decorations.hpp"

#include "engine/real.hpp"
#include "engine/world.hpp"
#include "ui/overlay_draw.hpp"
#include "ui/texts.hpp"
#include "shell/globals.hpp"
#include "shell/text.hpp"

namespace progression {

using namespace ui;

namespace {

// The walking boxes bob as slowly as the box in the levels.
constexpr double kBoxBob = 0.2;
constexpr double kEyeSpeed = 0.3;

} // namespace

// Takes just the sign of the box's scale, so a box stretched to -0.5 still gets eyes of full
// width, turned left. The transition screen's eyes use this too.
void follow_box(eng::Instance& eyes, const eng::Instance& box) {
    eyes.x = box.x;
    eyes.y = box.y + 1;
    eyes.image_xscale = box.image_xscale < 0 ? -1 : 1;
}

void obj_box_level_select_screen::on_create() {
    x = -6;
    y = 240;
    hspeed = 1;
    image_speed = kBoxBob;
    // A box that replaces another finds the eyes of the lap before still there. Without this check
    // each lap would add one more pair.
    if (!world().exists<obj_box_eye_animation_level_select_screen>())
        world().create<obj_box_eye_animation_level_select_screen>(x, y + 1);
}

void obj_box_level_select_screen::on_draw_overlay() {
    draw_self_on_overlay(*this);
    // From -6 to 600 a lap covers 606 units. The test sits in the drawing handler, so a box that
    // is not drawn does not end its lap.
    if (eng::rge(x, 600)) destroy();
}

// The replacement is made in the same moment, so the eyes never lose their box.
void obj_box_level_select_screen::on_destroy() { world().create<obj_box_level_select_screen>(-6, 240); }

void obj_box_eye_animation_level_select_screen::on_create() { image_speed = kEyeSpeed; }

void obj_box_eye_animation_level_select_screen::on_frame() {
    // With no box to be found the eyes stay where they last were.
    if (auto* box = world().first<obj_box_level_select_screen>()) follow_box(*this, *box);
}

void obj_box_eye_animation_level_select_screen::on_draw_overlay() { draw_self_on_overlay(*this); }

void obj_box_main_menu_4::on_create() {
    x = -7;
    y = 240;
    hspeed = 1;
    change_direction = 1;
    image_speed = kBoxBob;
    if (!world().exists<obj_box_eye_animation_level_select_screen_4>())
        world().create<obj_box_eye_animation_level_select_screen_4>(x, y + 1);
}

void obj_box_main_menu_4::on_draw_overlay() {
    draw_self_on_overlay(*this);
    // The flag makes the turn happen once: x stays past 439 during the fall, so the position alone
    // would match again on every later frame.
    if (eng::rge(x, 439) && change_direction == 1) {
        hspeed = 0;
        vspeed = 2;
        change_direction = 0;
    }
    // The fall runs from y 240 to 350, 110 units at 2 a step, so 55 steps. The walking part never
    // gets here because it stays at 240.
    if (eng::rge(y, 350)) destroy();
}

void obj_box_main_menu_4::on_destroy() { world().create<obj_box_main_menu_4>(-7, 240); }

void obj_box_main_menu_4::fields(eng::FieldVisitor& v) { v.field("change_direction", change_direction); }

void obj_box_eye_animation_level_select_screen_4::on_create() { image_speed = kEyeSpeed; }

void obj_box_eye_animation_level_select_screen_4::on_frame() {
    if (auto* box = world().first<obj_box_main_menu_4>()) follow_box(*this, *box);
}

void obj_box_eye_animation_level_select_screen_4::on_draw_overlay() { draw_self_on_overlay(*this); }

void obj_text_vertically_scrolling_levels::on_create() {
    water = 0x448D7D;
    initial_xscale = 0.7;
    initial_yscale = 0.9;
    increase_and_decrease_scaling_by = 0.003;
    animation_permission = 1;
}

// Grows from 0.7 to 0.9 once, then breathes between 0.8 and 0.9; the height stays 0.2 ahead.
void obj_text_vertically_scrolling_levels::on_frame() {
    // Worked through: 67 steps of 0.003 take the width from 0.7 to 0.901, which turns it round; 34
    // steps down reach 0.799, which turns it back, and 34 up give 0.901 again. Both scales move by
    // the same step in both branches, which is what holds their 0.2 gap.
    const double step = increase_and_decrease_scaling_by;
    if (eng::rlt(initial_xscale, 1) && animation_permission == 1) {
        initial_xscale += step;
        initial_yscale += step;
        if (eng::rge(initial_xscale, 0.9)) animation_permission = 0;
    } else {
        initial_xscale -= step;
        initial_yscale -= step;
        if (eng::rle(initial_xscale, 0.8)) animation_permission = 1;
    }
}

// Draws with whatever font the screen's tiles left set.
void obj_text_vertically_scrolling_levels::on_draw_overlay() {
    eng::World& w = world();
    shell::Pen& pen = shell::pen(w);
    pen.halign = plat::HAlign::Center;
    // The colour is unpacked from the top byte down. The casts drop the higher bits: 0x448D7D >> 8
    // is 0x448D, of which 0x8D stays.
    shell::set_color(w, {static_cast<std::uint8_t>(water >> 16), static_cast<std::uint8_t>(water >> 8),
                         static_cast<std::uint8_t>(water)});
    // A black shadow one unit down and to the right (320 degrees).
    shell::draw_text_transformed_shadow(w, 222, 172, ui::shared_texts(shell::globals(w).lang).slogan[0], initial_xscale, initial_yscale, 30, 1, 320,
                                        plat::kBlack, 1);
    // The second line starts 14 units right of and 24 below the first, which keeps it under the
    // first along the slant.
    shell::draw_text_transformed_shadow(w, 236, 196, ui::shared_texts(shell::globals(w).lang).slogan[1], initial_xscale, initial_yscale, 30, 1, 320,
                                        plat::kBlack, 1);
    // The pen is shared, so colour and alignment go back to white and left; otherwise a later text
    // that sets neither would come out centred and tinted.
    shell::set_color(w, plat::kWhite);
    pen.halign = plat::HAlign::Left;
    w.video().set_overlay(plat::kOverlayWidth, plat::kOverlayHeight);
}

void obj_text_vertically_scrolling_levels::fields(eng::FieldVisitor& v) {
    v.field("water", water);
    v.field("initial_xscale", initial_xscale);
    v.field("initial_yscale", initial_yscale);
    v.field("increase_and_decrease_scaling_by", increase_and_decrease_scaling_by);
    // The direction has to go with the scales, as a width of 0.85 occurs both while growing and
    // while shrinking.
    v.field("animation_permission", animation_permission);
}

void register_select_decorations(eng::KindRegistry& k) {
    // In front of the tiles, the eyes in front of their box.
    k.add<obj_box_level_select_screen>("obj_box_level_select_screen").sprite("sp_box").depth(50);
    k.add<obj_box_eye_animation_level_select_screen>("obj_box_eye_animation_level_select_screen")
        .sprite("sp_box_eyes")
        .depth(49);
    k.add<obj_box_main_menu_4>("obj_box_main_menu_4").sprite("sp_box").depth(50);
    k.add<obj_box_eye_animation_level_select_screen_4>("obj_box_eye_animation_level_select_screen_4")
        .sprite("sp_box_eyes")
        .depth(49);
    // Over the tiles like a sticker; it borrows the font the last tile left set.
    k.add<obj_text_vertically_scrolling_levels>("obj_text_vertically_scrolling_levels").depth(60);
}

} // namespace progression
