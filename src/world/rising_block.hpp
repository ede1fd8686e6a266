// A block of ground two cells tall that rises and sinks between its markers, taking the box
// with it: the box stands on it like on any ground, rides down with it, and is lifted by it.
#pragma once

#include "terrain/ground.hpp"
#include "world/patrol.hpp"

namespace world {

struct obj_raising_ground_block_16x32 : terrain::obj_ground_collision {
    static constexpr double kSpeed = 0.5;

    void on_create() override { vspeed = kSpeed; }
    // After the runtime has moved the block: carry the box that stood on it, push away the box
    // it has moved into.
    void on_end_frame() override;
    void on_draw() override { draw_self(); }
    // What it does at the end of a frame is for a box on it or in its way.
    void turn_positive(eng::Instance&) { head(*this, Axis::Vertical, kSpeed); }
    void turn_negative(eng::Instance&) { head(*this, Axis::Vertical, -kSpeed); }
};

} // namespace world
