// Finding what touches the water: every instance on the surface or in the body, once each,
// then the water handler of each one that reacts to water.
#include <vector>

#include "terrain/water.hpp"
#include "terrain/water_contact.hpp"
#include "engine/world.hpp"

namespace terrain {

namespace {

// Far enough that a lifted instance meets no part of this body, so no search finds it twice
// and no list of found instances has to be searched.
constexpr double kLift = 99999;

struct Touched {
    eng::Instance* inst;
    eng::InstanceRef ref;
    double y; // where it stood, to put it back exactly
};

} // namespace

void obj_water::sweep_and_touch() {
    const int n = node_count();
    if (n < 2) return;
    const double bottom = y + height();
    std::vector<Touched> touched;

    // Takes everything the search finds, one at a time, until nothing is left there.
    auto take_all = [&](auto search, int surface) {
        eng::Instance* last = nullptr;
        while (eng::Instance* o = search()) {
            // Something so far out that the lift cannot move it would be found forever.
            if (o == last) break;
            last = o;
            if (auto* c = dynamic_cast<WaterContact*>(o)) c->is_water_surface_collision = surface;
            touched.push_back({o, o->ref(), o->y});
            o->y -= kLift;
        }
    };

    for (int i = 1; i < n; ++i) {
        const double x1 = node_x(i - 1), y1 = y + ypos[static_cast<std::size_t>(i - 1)];
        const double x2 = node_x(i), y2 = y + ypos[static_cast<std::size_t>(i)];
        take_all([&] { return world().on_line(x1, y1, x2, y2, eng::kNoKind, this); }, 1);
    }
    for (int i = 1; i < n; ++i) {
        const double x1 = node_x(i - 1), x2 = node_x(i);
        const double top = y + (ypos[static_cast<std::size_t>(i - 1)] + ypos[static_cast<std::size_t>(i)]) / 2;
        take_all([&] { return world().in_rect(x1, top, x2, bottom, eng::kNoKind, this); }, 0);
    }

    // Everyone is back in place before the first handler runs, so no handler sees another
    // instance still lifted out of the way.
    for (const Touched& t : touched) t.inst->y = t.y;
    for (const Touched& t : touched) {
        eng::Instance* o = world().get(t.ref);
        if (!o || !o->alive() || !o->active()) continue;
        if (auto* c = dynamic_cast<WaterContact*>(o)) c->on_touch_water(*this);
    }
}

} // namespace terrain
