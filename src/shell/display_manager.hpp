// Fits the game to the display: an ideal view about 270 units high whose width follows the
// display's aspect, the same view for every room, the window and drawing surface; then it
// moves on to the next room and runs the culling pass every 11th frame wherever it is.
#pragma once

#include "engine/instance.hpp"

namespace shell {

struct IdealSize {
    double width = 0, height = 270, aspect_ratio = 0;
    int max_zoom = 1;
};

// The sizing rule on its own, for any display.
IdealSize ideal_size(double display_w, double display_h);

struct obj_display_manager : eng::Instance {
    double ideal_height = 270;
    double ideal_width = 0;
    double aspect_ratio = 0;
    int zoom = 1;
    int max_zoom = 1;
    int r = 0; // frame counter of the culling pass, 0 to 10

    void on_create() override;
    void on_timer(int t) override;
    void on_frame() override;
    void fields(eng::FieldVisitor& v) override;
};

} // namespace shell
