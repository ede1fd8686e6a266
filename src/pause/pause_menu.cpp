/*
 * Holds the level still while the player chooses how to go on. Creation counts the stones and then
 * deactivates everything but the menu. A tapped button or the Back key wakes the level again and
 * sets a timer, and on_timer carries out the choice when it runs out. Until then on_frame fades in
 * the veil and the content, and on_draw_overlay paints both from the values stored at creation.
 */
#include "pause/pause_menu.hpp"

#include <algorithm>
#include <string_view>

#include "engine/real.hpp"
#include "engine/world.hpp"
#include "ui/overlay_draw.hpp"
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

constexpr int kButtonWidth = 190, kButtonHeight = 48;

struct ButtonArt {
    const char* image;
    const char* pressed;
};

// Art per language: RESUME, RESTART, EXIT. Portuguese and Spanish say "quit".
ButtonArt art(shell::Lang lang, int button) {
    // The rows follow the MenuTimer values, because on_draw_overlay picks them with kResume,
    // kRestart and kExit.
    static constexpr ButtonArt eng[] = {{"sp_resume", "sp_resume_feedback"},
                                        {"sp_restart", "sp_restart_feedback"},
                                        {"sp_exit", "sp_exit_feedback"}};
    static constexpr ButtonArt por[] = {{"sp_POR_resume", "sp_POR_resume_feedback"},
                                        {"sp_POR_restart", "sp_POR_restart_feedback"},
                                        {"sp_POR_quit", "sp_POR_quit_feedback"}};
    static constexpr ButtonArt spa[] = {{"sp_SPA_resume", "sp_SPA_resume_feedback"},
                                        {"sp_SPA_restart", "sp_SPA_restart_feedback"},
                                        {"sp_SPA_quit", "sp_SPA_quit_feedback"}};
    // A language without a table yields null names, and the drawing loop then skips the button.
    if (const auto* table = shell::pick(lang, eng, por, spa)) return (*table)[button];
    return {nullptr, nullptr};
}

} // namespace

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
    // Dividing by 2.0 keeps the half step for even counts: n = 8 starts 3.5 * 48 = 168 left of the
    // middle, n = 7 starts 3 * 48 = 144 left. With n = 1 the icon stands in the middle, and with 0
    // the list stays empty.
    for (int k = 0; k < n; ++k) xs.push_back(ui::kOverlayCentreX + 48 * (k - (n - 1) / 2.0));
    return xs;
}

int stones_collected(eng::World& w) {
    const world::obj_collectables_HUD* hud = world::first_of<world::obj_collectables_HUD>(w);
    return hud ? hud->items_collected_till_now : 0;
}

void obj_pause_menu::on_create() {
    eng::World& w = world();
    // Counted before the next call puts the stone counter to sleep with the rest of the level. The
    // number is kept, so drawing need not look for the counter again.
    items_collected = stones_collected(w);
    w.deactivate_all_except(this);
    // The buttons stand 48 apart, exactly one button height, so their tap areas touch without
    // overlapping.
    resume.setup(ui::kOverlayCentreX, 92, kButtonWidth, kButtonHeight);
    restart.setup(ui::kOverlayCentreX, 140, kButtonWidth, kButtonHeight);
    exit.setup(ui::kOverlayCentreX, 188, kButtonWidth, kButtonHeight);
    const int level = world::level_of_room_index(w.room_index());
    // Level 0 means the room is not a level, and the name stays empty.
    current_room = level == 0 ? "" : ui::level_name(shell::globals(w).lang, level);
    alpha = 0;
    bg_alpha = 0;
}

void obj_pause_menu::on_frame() {
    // This too runs one step past its bound, to about 1.05 after 21 frames, which is why drawing
    // clamps it to 1.
    if (eng::rle(alpha, 1)) alpha += 0.05;
    // One step past 0.7: the veil ends at 0.75.
    if (eng::rle(bg_alpha, 0.7)) bg_alpha += 0.05;
}

void obj_pause_menu::on_end_frame() {
    eng::World& w = world();
    // Must stay in MenuTimer order: b below is both the index of the button and the number of the
    // timer it sets.
    shell::GuiButton* buttons[] = {&resume, &restart, &exit};
    for (int b = 0; b < 3; ++b) {
        // There is no early exit from the loop, so all three buttons are updated in every frame.
        if (!buttons[b]->update(w)) continue;
        w.activate_all();
        timer[static_cast<std::size_t>(b)] = 1;
    }
}

void obj_pause_menu::on_key(eng::KeyStage stage, plat::Key key) {
    if (stage != eng::KeyStage::Released || key != plat::Key::Back) return;
    world().activate_all();
    // The same timer as the RESUME button, so a tap and the key in one frame still resume once.
    timer[kResume] = 1;
}

void obj_pause_menu::on_timer(int t) {
    eng::World& w = world();
    // Removing the menu is enough to resume, since the level was woken when the timer was set.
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
    // RESTART stands between the other two and is drawn first, so RESUME and EXIT lie over it
    // where the images meet.
    for (int b : {kRestart, kResume, kExit}) {
        const ButtonArt look = art(lang, b);
        if (!look.image) continue;
        const shell::GuiButton& button = *buttons[b];
        ui::draw_named(w, look.image, button.button_x, button.button_y, scale_x, scale_y, a);
        // The pressed image goes over the normal one at full opacity, even while the menu is still
        // fading in.
        if (button.button_pressed == 1)
            ui::draw_named(w, look.pressed, button.button_x, button.button_y, scale_x, scale_y, 1);
    }

    // Without texts for the language, the heading and the name are left out; the stone icons below
    // are still drawn.
    if (const ui::Texts* t = ui::texts(lang)) {
        const std::string_view head = t->current_level;
        const bool english = lang == shell::Lang::ENG;
        shell::set_align(w, plat::HAlign::Center, plat::VAlign::Middle);
        // The heading stops at half opacity, reached after about ten frames, while the name goes
        // on to 1.
        ui::write(w, english ? "fnt_d3_big" : "fnt_press_start_p2_medium_LEVEL", ui::kOverlayCentreX, english ? 17 : 26, head,
                           ui::kGrey, std::clamp(alpha, 0.0, 0.5), 10, 600);
        const char* name_font = english ? "fnt_d3_xsmall" : "fnt_press_start_p2_medium";
        // A black copy two units lower serves as the shadow, so it has to be drawn before the
        // white one.
        ui::write(w, name_font, ui::kOverlayCentreX, 32, current_room, plat::kBlack, a, 5, 300);
        ui::write(w, name_font, ui::kOverlayCentreX, 30, current_room, plat::kWhite, a, 5, 300);
        // Sets colour and opacity back, so that later text does not start from the menu's fade.
        shell::set_color(w, plat::kWhite);
        shell::set_alpha(w, 1);
    }

    const int full = w.assets().sprite("sp_health_heart");
    const int empty = w.assets().sprite("sp_health_heart_empty");
    const std::vector<double> xs = icon_positions(world::stones_in_level(world::level_of_room_index(w.room_index())));
    for (std::size_t k = 0; k < xs.size(); ++k) {
        // Filled icons come first: with 5 stones in the level and 2 collected, icons 0 and 1 are
        // full and 2 to 4 empty.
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
    // The suffixes tell the three buttons' fields apart, since each button reports the same set.
    resume.fields(v, "_RESUME");
    restart.fields(v, "_RESTART");
    exit.fields(v, "_EXIT");
    v.field("current_room", current_room);
    v.field("alpha", alpha);
    v.field("bg_alpha", bg_alpha);
}

} // namespace pausing
