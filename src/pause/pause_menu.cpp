/*
 * Freezes the level behind a menu and offers resume, restart, exit and the options. Creation takes
 * the stone count and the level's name, then switches everything else off. A choice, or the back
 * key, first wakes the level and sets a timer; on_timer carries the choice out when it runs down.
 * Drawing goes from the veil up through the buttons, the words and time, to the options control
 * and the stones.
 */
#include "pause/pause_menu.hpp"

#include <algorithm>
#include <string>
#include <string_view>

#include "engine/real.hpp"
#include "engine/world.hpp"
#include "ui/overlay_draw.hpp"
#include "ui/record_lines.hpp"
#include "ui/texts.hpp"
#include "shell/globals.hpp"
#include "shell/text.hpp"
#include "world/queries.hpp"
#include "world/stone_counts.hpp"
#include "world/stones.hpp"

namespace pausing {

namespace {

// The three actions wait one frame on their timers, so the level runs once, awake, first.
enum MenuTimer { kResume = 0, kRestart = 1, kExit = 2 };

// The three buttons stand 48 apart, which is also their height, so their rectangles meet without
// gap or overlap. Change the height and the rows in on_create together.
constexpr int kButtonWidth = 190, kButtonHeight = 48;

// The English art of RESUME, RESTART and EXIT; each language has its own, and its pressed
// look named after it with "_feedback".
constexpr const char* kButtonArt[] = {"sp_resume", "sp_restart", "sp_exit"};

// The options control, in the corner the stones leave free.
constexpr int kOptionsX = 440, kOptionsY = 235;
// The try's time so far, in the corner across from the options control.
constexpr double kTimeX = 72, kTimeY = 240;

} // namespace

// Gives the x of each stone icon, left to right. The listed rows are set by hand and not all
// evenly spaced (four icons stand 52, 48 and 48 apart), so the formula below can't replace them.
std::vector<double> icon_positions(int n) {
    switch (n) {
        case 2: return {208, 256};
        case 3: return {192, 240, 288};
        case 4: return {164, 216, 264, 312};
        case 5: return {144, 192, 240, 288, 336};
        case 6: return {116, 164, 212, 260, 316, 364};
        default: break;
    }
    // No level holds another count; should one, its icons stand 48 apart around the middle.
    std::vector<double> xs;
    // Dividing by 2.0 keeps the half step of an even count. Seven icons run from 144 left of the
    // centre to 144 right of it, eight from 168 to 168; a single icon lands on the centre, and a
    // count of 0 gives an empty list.
    for (int k = 0; k < n; ++k) xs.push_back(ui::kOverlayCentreX + 48 * (k - (n - 1) / 2.0));
    return xs;
}

// The count lives in the HUD instance. A room without one counts as 0, and its icons are then all
// drawn empty.
int stones_collected(eng::World& w) {
    const world::obj_collectables_HUD* hud = world::first_of<world::obj_collectables_HUD>(w);
    return hud ? hud->items_collected_till_now : 0;
}

void obj_pause_menu::on_create() {
    eng::World& w = world();
    // Read before the level is switched off, while the HUD is still active. The number is kept, as
    // nothing can be collected during the pause.
    items_collected = stones_collected(w);
    w.deactivate_all_except(this);
    resume.setup(ui::kOverlayCentreX, 92, kButtonWidth, kButtonHeight);
    restart.setup(ui::kOverlayCentreX, 140, kButtonWidth, kButtonHeight);
    exit.setup(ui::kOverlayCentreX, 188, kButtonWidth, kButtonHeight);
    options.setup(kOptionsX, kOptionsY, 50, 40);
    // Level 0 stands for a room that is no level; its name stays empty and level_name is not
    // asked.
    const int level = world::level_of_room_index(w.room_index());
    current_room = level == 0 ? "" : ui::level_name(shell::globals(w).lang, level);
    alpha = 0;
    bg_alpha = 0;
}

// The test comes before the step, so alpha can end slightly above 1. The drawing clamps it for
// that reason.
void obj_pause_menu::on_frame() {
    if (eng::rle(alpha, 1)) alpha += 0.05;
    // One step past 0.7: the veil ends at 0.75.
    if (eng::rle(bg_alpha, 0.7)) bg_alpha += 0.05;
}

void obj_pause_menu::on_end_frame() {
    eng::World& w = world();
    // The order must match MenuTimer, since the index picks both the button and its timer: restart
    // is 1 here, sets timer[1], and on_timer reads 1 as kRestart.
    shell::GuiButton* buttons[] = {&resume, &restart, &exit};
    for (int b = 0; b < 3; ++b) {
        if (!buttons[b]->update(w)) continue;
        w.activate_all();
        timer[static_cast<std::size_t>(b)] = 1;
    }
    // The options panel lives with the menus; it is found by name, as the menus stand beside us.
    if (options.update(w)) {
        // Nothing is woken here, unlike for the three buttons: the level stays frozen beneath the
        // panel. The panel is created only if its kind is registered and none exists yet.
        const eng::KindId panel = w.registry().find("obj_options_panel");
        if (panel != eng::kNoKind && !w.first(panel)) w.create(panel, 0, 0);
    }
}

// Does just what the resume button does, on the key's release.
void obj_pause_menu::on_key(eng::KeyStage stage, plat::Key key) {
    if (stage != eng::KeyStage::Released || key != plat::Key::Back) return;
    world().activate_all();
    timer[kResume] = 1;
}

// The level is already awake by now, so resuming needs no more than removing the menu. The other
// two replace the room, menu included.
void obj_pause_menu::on_timer(int t) {
    eng::World& w = world();
    if (t == kResume) destroy();
    else if (t == kRestart) w.restart_room();
    else if (t == kExit) w.goto_room("rm_main_menu");
}

void obj_pause_menu::on_draw_overlay() {
    eng::World& w = world();
    const shell::Lang lang = shell::globals(w).lang;
    plat::Video& v = w.video();
    ui::draw_dimming(w, bg_alpha);

    const double a = std::clamp(alpha, 0.0, 1.0);
    const shell::GuiButton* buttons[] = {&resume, &restart, &exit};
    for (int b : {kRestart, kResume, kExit}) {
        // The button art is made of words, so without a chosen language there is none to draw.
        if (!lang) continue;
        const std::string image = shell::worded_sprite(w.assets(), lang, kButtonArt[b]);
        const shell::GuiButton& button = *buttons[b];
        ui::draw_named(w, image, button.button_x, button.button_y, scale_x, scale_y, a);
        // Laid over the normal art at full strength, even while the menu is still fading in.
        if (button.button_pressed == 1)
            ui::draw_named(w, image + "_feedback", button.button_x, button.button_y, scale_x, scale_y, 1);
    }

    // A language without texts drops the heading, the name and the time together; the buttons,
    // options control and stones don't depend on this block.
    if (const ui::Texts* t = ui::texts(lang)) {
        const std::string_view head = t->current_level;
        shell::set_align(w, plat::HAlign::Center, plat::VAlign::Middle);
        // The faint heading, then the level's name under it, both above RESUME.
        ui::write(w, shell::font(lang, "heading"), ui::kOverlayCentreX, shell::layout_number(lang, "pause.heading_y"), head,
                  ui::kGrey, std::clamp(alpha, 0.0, 0.5), 10, 600);
        const std::string& name_font = shell::font(lang, "name");
        const double name_y = shell::layout_number(lang, "pause.name_y");
        // The black copy goes first and 2 lower, leaving a shadow under the white one.
        ui::write(w, name_font, ui::kOverlayCentreX, name_y + 2, current_room, plat::kBlack, a, 5, 300);
        ui::write(w, name_font, ui::kOverlayCentreX, name_y, current_room, plat::kWhite, a, 5, 300);
        ui::write_record(w, kTimeX, kTimeY, ui::time_line(*t, shell::globals(w).run.frames), a);
        // The drawing colour and opacity are put back to plain white and 1 after the text.
        shell::set_color(w, plat::kWhite);
        shell::set_alpha(w, 1);
    }

    // A sprite that isn't found has a negative number and is skipped, here and for the hearts
    // below.
    const int glow = w.assets().sprite("sp_share_button_glow"), gear = w.assets().sprite("sp_options_button");
    if (glow >= 0) v.draw_sprite(glow, 0, kOptionsX, kOptionsY, 1, 1, 0, plat::kWhite, a);
    if (gear >= 0) v.draw_sprite(gear, 0, kOptionsX, kOptionsY, 0.05, 0.05, 0, plat::kWhite, a);

    const int full = w.assets().sprite("sp_health_heart");
    const int empty = w.assets().sprite("sp_health_heart_empty");
    const std::vector<double> xs = icon_positions(world::stones_in_level(world::level_of_room_index(w.room_index())));
    // Icons fill from the left by count, not by which stone was found: with 2 of 3 collected,
    // those at 192 and 240 are full and the one at 288 is empty.
    for (std::size_t k = 0; k < xs.size(); ++k) {
        const int icon = static_cast<int>(k) < items_collected ? full : empty;
        if (icon >= 0) v.draw_sprite(icon, 0, xs[k], 240, scale, scale, 0, plat::kWhite, a);
    }
    v.set_overlay(plat::kOverlayWidth, plat::kOverlayHeight);
}

void obj_pause_menu::fields(eng::FieldVisitor& v) {
    v.field("items_collected", items_collected);
    v.field("scale", scale);
    v.field("scale_x", scale_x);
    v.field("scale_y", scale_y);
    // The suffixes keep the three buttons' equally named fields apart.
    resume.fields(v, "_RESUME");
    restart.fields(v, "_RESTART");
    exit.fields(v, "_EXIT");
    v.field("current_room", current_room);
    v.field("alpha", alpha);
    v.field("bg_alpha", bg_alpha);
}

} // namespace pausing
