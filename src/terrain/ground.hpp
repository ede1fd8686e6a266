// Solid ground and the thin platforms that stand on it: the only pieces that stop the box.
#pragma once

#include "engine/instance.hpp"

namespace terrain {

// A block of ground placed as a rectangle. Other solid pieces (a rising block, say) derive
// from it, so the box treats them as ground without knowing them.
struct obj_ground_collision : eng::Instance {
    void on_draw() override;
};

// A thin platform: it holds the box up like ground, but only its top three rows collide, so
// pressing down drops the box into it and the box falls on through.
struct obj_ground_collision_jump_thru : obj_ground_collision {
    void on_draw() override;
};

} // namespace terrain
