// What moves on the select screens besides the buttons: walking boxes with their eyes, and the
// pulsing slogan. All of it lives on the overlay and moves in overlay units.
#pragma once

#include "engine/instance.hpp"

namespace progression {

// Walks along the bottom edge and starts again off the left edge once past x 600.
struct obj_box_level_select_screen : eng::Instance {
    void on_create() override;
    void on_draw() override {}
    void on_draw_overlay() override;
    void on_destroy() override;
};

struct obj_box_eye_animation_level_select_screen : eng::Instance {
    void on_create() override;
    void on_frame() override;
    void on_draw() override {}
    void on_draw_overlay() override;
};

// Walks in the same way, then drops straight down at x 439 and starts again below the screen.
struct obj_box_main_menu_4 : eng::Instance {
    int change_direction = 1; // 1 while it still walks
    void on_create() override;
    void on_draw() override {}
    void on_draw_overlay() override;
    void on_destroy() override;
    void fields(eng::FieldVisitor& v) override;
};

struct obj_box_eye_animation_level_select_screen_4 : eng::Instance {
    void on_create() override;
    void on_frame() override;
    void on_draw() override {}
    void on_draw_overlay() override;
};

// "Unique Vertically Scrolling Levels!", slanted, swelling and shrinking.
struct obj_text_vertically_scrolling_levels : eng::Instance {
    int water = 0x448D7D;
    double initial_xscale = 0.7, initial_yscale = 0.9;
    double increase_and_decrease_scaling_by = 0.003;
    int animation_permission = 1; // 1 while growing

    void on_create() override;
    void on_frame() override;
    void on_draw() override {}
    void on_draw_overlay() override;
    void fields(eng::FieldVisitor& v) override;
};

// Eyes sit one unit below their box's centre and face the way it faces.
void follow_box(eng::Instance& eyes, const eng::Instance& box);

void register_select_decorations(eng::KindRegistry& k);

} // namespace progression
