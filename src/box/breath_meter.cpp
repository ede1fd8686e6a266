/*
 * Turns the breath kept in the shell's globals into a picture and fades it by where the box is.
 * The frame step only moves the opacity; the overlay drawing reads the breath anew each time, so
 * the level shown is right even in mid-fade.
 */
#include "box/breath_meter.hpp"

#include <string>

#include "box/box.hpp"
#include "engine/real.hpp"
#include "engine/world.hpp"
#include "shell/globals.hpp"

namespace box {

namespace {

constexpr double kMeterX = 384, kMeterY = 19;
constexpr double kMeterXScale = 0.7, kMeterYScale = 0.8;

} // namespace

int breath_level(double breath) {
    // Tries the highest level first: a breath of 7.2 fails against 9 and 8, passes against 7 and
    // gives 8. A breath of 12 passes at once and gives 10.
    for (int level = 10; level >= 1; --level)
        if (eng::rgt(breath, level - 1)) return level;
    return 0;
}

void obj_box_health_in_water::on_frame() {
    // After the box has broken the meter stays as it was until the level starts again.
    const obj_box* b = world().first<obj_box>();
    if (!b) return;
    if (b->player_place == "water") {
        // From 0 this takes about 20 frames at 0.05; the way back at 0.005 takes about 200.
        if (eng::rlt(alpha, 1)) alpha += alpha_in;
    } else if (eng::rgt(alpha, 0)) {
        alpha -= alpha_out;
    }
}

void obj_box_health_in_water::on_draw_overlay() {
    eng::World& w = world();
    const int level = breath_level(shell::globals(w).HEALTH_IN_WATER);
    // An empty breath leaves the shell alone on screen.
    if (level > 0) {
        const int fill = w.assets().sprite("sp_box_health_" + std::to_string(level));
        if (fill >= 0) w.video().draw_sprite(fill, 0, kMeterX, kMeterY, kMeterXScale, kMeterYScale, 0, plat::kWhite, alpha);
    }
    // Drawn after the fill at the same place and scale, so the shell lies over it.
    const int shell_sprite = w.assets().sprite("sp_box_health_shell");
    if (shell_sprite >= 0)
        w.video().draw_sprite(shell_sprite, 0, kMeterX, kMeterY, kMeterXScale, kMeterYScale, 0, plat::kWhite, alpha);
    w.video().set_overlay(plat::kOverlayWidth, plat::kOverlayHeight);
}

void obj_box_health_in_water::fields(eng::FieldVisitor& v) {
    v.field("alpha", alpha);
    v.field("alpha_in", alpha_in);
    v.field("alpha_out", alpha_out);
}

} // namespace box
