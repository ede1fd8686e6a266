// Finding what touches the water: every instance on the surface or in the body, once each,
// then the water handler of each one that reacts to water.
#include <algorithm>
#include <memory>
#include <vector>

#include "terrain/water.hpp"
#include "terrain/water_contact.hpp"
#include "engine/world.hpp"

namespace terrain {

namespace {

struct Touched {
    eng::Instance* inst;
    eng::InstanceRef ref;
};

} // namespace

void obj_water::sweep_and_touch() {
    const int n = node_count();
    if (n < 2) return;
    const double bottom = y + height();
    auto surface_y = [&](int i) { return y + ypos[static_cast<std::size_t>(i)]; };
    // node_x(i), with the spacing looked up once.
    auto node_at = [this, gap = spacing()](int i) { return x + i * gap; };

    // One question to the world for the whole body, surface waves included; the surface
    // segments and the columns below them are then tested on the few instances it gives.
    double top = bottom, low = bottom;
    for (int i = 0; i < n; ++i) {
        top = std::min(top, surface_y(i));
        low = std::max(low, surface_y(i));
    }
    // Only the kinds whose class is a WaterContact react; the ground around the pool does not,
    // so it is not even measured. A kind's class is seen on a fresh instance made for the test.
    const eng::KindRegistry& kinds = world().registry();
    if (reacting_kinds_.size() != kinds.size()) {
        reacting_kinds_.assign(kinds.size(), false);
        for (std::size_t k = 0; k < kinds.size(); ++k) {
            const auto& make = kinds.def(static_cast<eng::KindId>(k)).factory;
            if (!make) continue;
            const std::unique_ptr<eng::Instance> probe = make();
            reacting_kinds_[k] = dynamic_cast<WaterContact*>(probe.get()) != nullptr;
        }
    }
    std::vector<eng::Instance*> near = world().all_in_rect(node_at(0), top, node_at(n - 1), low, reacting_kinds_, this);
    if (near.empty()) return;

    // Each one is taken by the first segment that meets it, surface before body, and within a
    // segment in creation order.
    // Nothing moves until the handlers run at the end, so each box is worked out once.
    std::vector<eng::Box> boxes;
    for (const eng::Instance* o : near) boxes.push_back(o->bbox());
    std::vector<Touched> touched;
    std::vector<bool> taken(near.size(), false);
    auto take_all = [&](auto meets, int surface) {
        for (std::size_t k = 0; k < near.size(); ++k) {
            if (taken[k] || !meets(boxes[k])) continue;
            taken[k] = true;
            dynamic_cast<WaterContact*>(near[k])->is_water_surface_collision = surface;
            touched.push_back({near[k], near[k]->ref()});
        }
    };
    for (int i = 1; i < n; ++i) {
        const double x1 = node_at(i - 1), y1 = surface_y(i - 1), x2 = node_at(i), y2 = surface_y(i);
        take_all([&](const eng::Box& b) { return eng::segment_meets_box(x1, y1, x2, y2, b); }, 1);
    }
    for (int i = 1; i < n; ++i) {
        const double x1 = node_at(i - 1), x2 = node_at(i);
        const double col_top = y + (ypos[static_cast<std::size_t>(i - 1)] + ypos[static_cast<std::size_t>(i)]) / 2;
        take_all([&](const eng::Box& b) { return eng::rect_meets_box(x1, col_top, x2, bottom, b); }, 0);
    }

    for (const Touched& t : touched) {
        eng::Instance* o = world().get(t.ref);
        if (!o || !o->alive() || !o->active()) continue;
        if (auto* c = dynamic_cast<WaterContact*>(o)) c->on_touch_water(*this);
    }
}

} // namespace terrain
