// Hazards that stay where the level puts them; the box's damage rule does the hurting.
#pragma once

#include "engine/instance.hpp"

namespace world {

struct obj_spike : eng::Instance {};

// A laser line stretched across a gap; it repeats its art along its length.
struct obj_red_line : eng::Instance {
    void on_draw() override;
};

} // namespace world
