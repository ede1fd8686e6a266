// The Milky-Stones: each turns slowly where it lies until the box touches it, then bursts into
// a fading flash and counts on the stone counter drawn at the top left of the screen.
#pragma once

#include "engine/instance.hpp"

namespace world {

struct obj_collectable : eng::Instance {
    double rotation_speed = 2;

    void on_create() override;
    void on_frame() override { image_angle -= rotation_speed; }
    void on_destroy() override;
    void fields(eng::FieldVisitor& v) override { v.field("rotation_speed", rotation_speed); }
    void touch_box(eng::Instance&) { destroy(); }
};

// The flash a collected stone leaves: it swells, turns and fades away in 100 frames.
struct obj_collectable_destroy_animation : eng::Instance {
    double increase_img_by = 0.5;
    double decrease_img_alph_by = 0.01;
    double rotate_by = 6;

    void on_create() override;
    void on_frame() override;
    void fields(eng::FieldVisitor& v) override;
};

// One heart per stone of the level, filled for each stone taken.
struct obj_collectables_HUD : eng::Instance {
    int items_collected_till_now = 0;
    double scale = 0.7;

    void on_create() override;
    void on_draw() override {}
    void on_draw_overlay() override;
    void fields(eng::FieldVisitor& v) override;
};

// Stones a level needs, for the room the world is in; 0 outside the twenty levels.
int stones_needed(const eng::World& w);

} // namespace world
