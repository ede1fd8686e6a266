// The note after the last level: a congratulation and thanks that fade in over a dimmed screen,
// then the main menu after 23 seconds, whatever the player does.
#pragma once

#include "engine/instance.hpp"

namespace progression {

struct obj_thank_you_note : eng::Instance {
    double alpha = 0;

    void on_create() override;
    void on_frame() override;
    void on_timer(int t) override;
    void on_draw() override {}
    void on_draw_overlay() override;
    void fields(eng::FieldVisitor& v) override;
};

} // namespace progression
