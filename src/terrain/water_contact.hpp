// What a kind needs to react to water: the water body finds every instance touching its
// surface or lying in it each frame and runs this handler, after setting the flag.
#pragma once

#include "engine/instance.hpp"

namespace terrain {

struct obj_water;

struct WaterContact {
    virtual ~WaterContact() = default;
    // 1 if the instance touched the surface segment, 0 if it lay in the body below it.
    int is_water_surface_collision = 0;
    virtual void on_touch_water(obj_water& water) = 0;
};

} // namespace terrain
