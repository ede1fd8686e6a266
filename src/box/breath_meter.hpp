// The breath meter near the top right of the screen: a shell that fills in ten steps. It
// fades in quickly when the box goes under water and fades out slowly after it comes up.
#pragma once

#include "engine/instance.hpp"

namespace box {

// The fill level shown for a breath: the breath rounded up, at most 10; 0 shows no level.
int breath_level(double breath);

struct obj_box_health_in_water : eng::Instance {
    double alpha = 0;
    double alpha_in = 0.05;
    double alpha_out = 0.005;

    void on_frame() override;
    void on_draw() override {}
    void on_draw_overlay() override;
    void fields(eng::FieldVisitor& v) override;
};

} // namespace box
