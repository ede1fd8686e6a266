// The locked twin of a level: the level shows for a moment, darkens under the locked sign, and
// after 2 seconds the game goes back to the screen the player came from.
#pragma once

#include "engine/instance.hpp"

namespace progression {

struct obj_locked_text : eng::Instance {
    double alpha = 0; // keeps rising past 1; what is drawn stops at its own limit

    void on_create() override;
    void on_frame() override;
    void on_timer(int t) override;
    void on_draw() override {}
    void on_draw_overlay() override;
    void fields(eng::FieldVisitor& v) override;
};

// Stands where the level's box starts, so the preview shows the box at home without anything
// a player could steer. It puts the view where the camera would settle on the box.
struct obj_locked_level_box : eng::Instance {
    double eye_index = 0;

    void on_create() override;
    void on_frame() override;
    void on_draw() override;
};

} // namespace progression
