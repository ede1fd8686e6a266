#include "terrain/motion.hpp"

#include <algorithm>
#include <cmath>

#include "terrain/water.hpp"
#include "engine/real.hpp"
#include "engine/world.hpp"
#include "terrain/ground.hpp"

namespace terrain {

namespace {

// Without this guard a kind that no room set has registered would read as "any kind".
bool known(eng::KindId k) { return k != eng::kNoKind; }

// The free units before the ground, walked one at a time; never more units than the step
// holds, so a body wedged inside the ground cannot loop.
double step_towards(eng::Instance& self, double speed, bool horizontal) {
    const double dir = speed > 0 ? 1 : (speed < 0 ? -1 : 0);
    const int most = static_cast<int>(std::ceil(std::fabs(speed))) + 1;
    for (int i = 0; i < most && dir != 0; ++i) {
        const double nx = horizontal ? self.x + dir : self.x;
        const double ny = horizontal ? self.y : self.y + dir;
        if (solid_at(self, nx, ny)) break;
        self.x = nx;
        self.y = ny;
    }
    return 0;
}

// Wakes the ground where the body is about to pass, before it looks for ground there. The
// culling pass wakes only the pieces near the view, and only every few frames, so a fast fall
// could otherwise reach ground that is still asleep and sink through it, whatever its speed.
void wake_path(eng::Instance& self, double dx, double dy) {
    // The ground solid_at looks for, and nothing else: waking hazards on the way would change
    // what the culling pass leaves asleep.
    const eng::KindId ground = self.world().kind_of<obj_ground_collision>();
    if (!known(ground)) return;
    const eng::Box b = self.bbox();
    if (b.empty()) return;
    const double left = std::min(b.left, b.left + dx), top = std::min(b.top, b.top + dy);
    const double right = std::max(b.right, b.right + dx), bottom = std::max(b.bottom, b.bottom + dy);
    // One unit further on, for the step-by-step approach that looks one unit ahead.
    self.world().activate_region(left - 1, top - 1, right - left + 2, bottom - top + 2, ground);
}

} // namespace

bool in_water(const eng::Instance& self) {
    const eng::KindId water = self.world().kind_of<obj_water>();
    return known(water) && self.place_meeting(self.x, self.y, water);
}

double apply_gravity(double vsp, double grav, bool water) {
    if (eng::rlt(vsp, water ? kSinkLimit : kFallLimit)) vsp += grav;
    return vsp;
}

bool solid_at(const eng::Instance& self, double x, double y) {
    const eng::KindId ground = self.world().kind_of<obj_ground_collision>();
    if (!known(ground)) return false;
    const eng::KindId thin = self.world().kind_of<obj_ground_collision_jump_thru>();
    eng::World& w = self.world();
    for (eng::Instance* g : w.instances_place(self, x, y, ground)) {
        if (known(thin) && g->is(thin) && w.shapes_meet(self, self.x, self.y, *g)) continue;
        return true;
    }
    return false;
}

bool rock_at(const eng::Instance& self, double x, double y) {
    const eng::KindId ground = self.world().kind_of<obj_ground_collision>();
    if (!known(ground)) return false;
    const eng::KindId thin = self.world().kind_of<obj_ground_collision_jump_thru>();
    for (eng::Instance* g : self.world().instances_place(self, x, y, ground))
        if (!known(thin) || !g->is(thin)) return true;
    return false;
}

void move_horizontally(eng::Instance& self, double& hsp) {
    wake_path(self, hsp, 0);
    if (solid_at(self, self.x + hsp, self.y)) hsp = step_towards(self, hsp, true);
    self.x += hsp;
}

void move_vertically(eng::Instance& self, double& vsp) {
    wake_path(self, 0, vsp);
    if (solid_at(self, self.x, self.y + vsp)) vsp = step_towards(self, vsp, false);
    self.y += vsp;
}

} // namespace terrain
