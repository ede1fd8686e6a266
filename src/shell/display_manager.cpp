#include "shell/display_manager.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/real.hpp"
#include "engine/world.hpp"
#include "shell/globals.hpp"
#include "shell/script_render.hpp"

namespace shell {

IdealSize ideal_size(double display_w, double display_h) {
    IdealSize s;
    s.height = 270;
    s.aspect_ratio = display_w / display_h;
    s.width = std::round(270 * s.aspect_ratio);
    // A view that divides the display evenly keeps every pixel the same size.
    if (!eng::req(std::fmod(display_w, s.width), 0)) s.width = display_w / std::round(display_w / s.width);
    if (!eng::req(std::fmod(display_h, s.height), 0)) s.height = display_h / std::round(display_h / 270);
    // Even whole parts keep the view's centre on a pixel.
    if (static_cast<long>(std::floor(s.width)) % 2 == 1) s.width += 1;
    if (static_cast<long>(std::floor(s.height)) % 2 == 1) s.height += 1;
    s.max_zoom = static_cast<int>(std::floor(display_w / s.width));
    return s;
}

void obj_display_manager::on_create() {
    eng::World& w = world();
    int dw = 0, dh = 0;
    w.video().display_size(dw, dh);
    if (dw <= 0 || dh <= 0) {
        dw = 1920;
        dh = 1080;
    }
    IdealSize s = ideal_size(dw, dh);
    ideal_width = s.width;
    ideal_height = s.height;
    aspect_ratio = s.aspect_ratio;
    max_zoom = s.max_zoom;

    for (int i = 1; i < w.room_count(); ++i) {
        eng::View& v = w.room_view(i);
        v = {0, 0, ideal_width, ideal_height, true};
    }
    w.video().set_surface_size(ideal_width, ideal_height);
    w.video().set_window_size(ideal_width, ideal_height);
    w.goto_next_room();

    zoom = 2;
    // The player's own scale, as large as the display allows.
    if (const int chosen = globals(w).options.scale; chosen > 0) zoom = chosen;
    if (zoom > max_zoom) zoom = std::max(1, max_zoom);
    w.video().set_window_size(ideal_width * zoom, ideal_height * zoom);
    w.video().set_surface_size(ideal_width * zoom, ideal_height * zoom);
    timer[0] = 1;
    w.video().reset_display(0, true);
    // Seeded from a changing source unless the run fixed a seed (replays and tests do).
    if (!w.services().rng_fixed) {
        auto now = std::chrono::steady_clock::now().time_since_epoch().count();
        w.rng().reseed(static_cast<std::uint64_t>(now) ^ 0x6d6f7262ull);
    }
    r = 0;
}

void obj_display_manager::on_timer(int t) {
    if (t != 0) return;
    world().video().center_window();
    // The player's fullscreen waits for the window to stand where it will stay.
    if (globals(world()).options.fullscreen) world().video().set_fullscreen(true);
}

void obj_display_manager::on_frame() {
    if (r == 10) {
        r = 0;
        script_render(world());
    } else {
        ++r;
    }
}

void obj_display_manager::fields(eng::FieldVisitor& v) {
    v.field("ideal_height", ideal_height);
    v.field("ideal_width", ideal_width);
    v.field("aspect_ratio", aspect_ratio);
    v.field("zoom", zoom);
    v.field("max_zoom", max_zoom);
    v.field("r", r);
}

} // namespace shell
