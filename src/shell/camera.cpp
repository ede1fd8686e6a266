#include "shell/camera.hpp"

#include <algorithm>

#include "engine/real.hpp"
#include "engine/world.hpp"
#include "shell/menu_camera.hpp"

namespace shell {

namespace {

// Keeps the view inside the room. A room smaller than the view keeps its top-left corner in
// the view's top-left, rather than swinging between the two ends of an empty range.
void clamp_view(eng::World& w) {
    eng::View& v = w.view();
    v.x = eng::clamp(v.x, 0, std::max(0.0, w.room_width() - v.w));
    v.y = eng::clamp(v.y, 0, std::max(0.0, w.room_height() - v.h));
}

// Closes a tenth of the gap between the view's centre and the point, so the view slows as it
// arrives and never overshoots.
void ease_towards(eng::World& w, double px, double py) {
    eng::View& v = w.view();
    v.x += (px - v.w / 2 - v.x) * 0.1;
    v.y += (py - v.h / 2 - v.y) * 0.1;
    clamp_view(w);
}

} // namespace

void obj_cameras::on_create() {
    shake = 0;
    // The box belongs to another subsystem; a room set without it simply has nothing to follow.
    box_ = world().registry().find("obj_box");
}

void obj_cameras::on_frame() {
    eng::World& w = world();
    clamp_view(w);
    if (shake != 0) {
        w.view().x += w.rng().range(-shake, shake);
        w.view().y += w.rng().range(-shake, shake);
    }
    shake *= 0.9;
    if (box_ != eng::kNoKind)
        if (eng::Instance* box = w.first(box_)) ease_towards(w, box->x, box->y);
    if (auto* target = w.first<obj_menu_camera_controling_object>()) ease_towards(w, target->x, target->y);
}

void obj_cameras::fields(eng::FieldVisitor& v) { v.field("shake", shake); }

} // namespace shell
