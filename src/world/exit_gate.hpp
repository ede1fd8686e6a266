// The exit of a level and the gate that stands in front of it until every stone is taken.
#pragma once

#include "engine/instance.hpp"
#include "terrain/ground.hpp"

namespace world {

// Solid like ground while it stands, so the box cannot reach the exit behind it. It opens (is
// gone at once) in the first frame it is awake with the level's stones all counted.
struct obj_exit_gate : terrain::obj_ground_collision {
    void on_frame() override;
    void on_draw() override;
};

// The shimmer that runs down the gate: it fades in, fades out while it drifts down, and the
// gate starts the next one.
struct obj_exit_gate_animation : eng::Instance {
    double alpha = 0.01; // opacity step a frame
    int dest = 0;        // 0 while fading in, 1 while fading out

    void on_create() override;
    void on_frame() override;
    void fields(eng::FieldVisitor& v) override;
};

// The way out, behind the gate.
struct obj_level_completed : eng::Instance {
    void on_draw() override;
};

// The box reaching the exit (a handler of the box's kind): opens the next level, and after
// levels 10 and 11 arms the rating question, then leaves for the completion screen.
void reach_exit(eng::Instance& box, eng::Instance& exit);

} // namespace world
