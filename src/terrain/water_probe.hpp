// A developer's probe that follows the pointer and stirs the water by hand.
#pragma once

#include "terrain/water_contact.hpp"
#include "engine/instance.hpp"

namespace terrain {

struct obj_test : eng::Instance, WaterContact {
    void on_begin_frame() override;
    void on_touch_water(obj_water& water) override;
    void fields(eng::FieldVisitor& v) override;

    // Overlap handler with a water body.
    void touch_water(eng::Instance& other);
};

} // namespace terrain
