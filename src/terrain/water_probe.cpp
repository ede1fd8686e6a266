#include "terrain/water_probe.hpp"

#include "terrain/water.hpp"
#include "engine/world.hpp"

namespace terrain {

void obj_test::on_begin_frame() {
    const eng::View& view = world().view();
    const plat::Input& in = world().input();
    x = view.x + in.pointer_x() * view.w / plat::kOverlayWidth;
    y = view.y + in.pointer_y() * view.h / plat::kOverlayHeight;
}

void obj_test::on_touch_water(obj_water& water) {
    if (is_water_surface_collision == 1) {
        // Crossing the surface pushes the wave under the probe like the box does.
        const eng::Box b = bbox();
        water.push_at((b.left + b.right) / 2, (y - yprevious) / 3);
    } else {
        // Below the surface the probe drags: it keeps only half of this frame's move.
        x = (x + xprevious) / 2;
        y = (y + yprevious) / 2;
    }
}

void obj_test::touch_water(eng::Instance& other) {
    if (auto* water = dynamic_cast<obj_water*>(&other)) on_touch_water(*water);
}

void obj_test::fields(eng::FieldVisitor& v) {
    v.field("is_water_surface_collision", is_water_surface_collision);
}

} // namespace terrain
