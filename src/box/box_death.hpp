// What is left when the box breaks: four pieces that fly apart and fade, and its eyes, which
// drop to the ground. When the first piece has faded the level starts again.
#pragma once

#include <string>

#include "engine/instance.hpp"

namespace box {

// One of the four pieces: it drifts diagonally through everything, fading out in 100 frames.
struct obj_box_stock_die_animation : eng::Instance {
    double aplha = 0.01; // opacity lost per frame
    void on_frame() override;
    void fields(eng::FieldVisitor& v) override;

protected:
    void fly(double h, double v);
};

// The up-left piece: the last thing of the old attempt, so its end restarts the room.
struct obj_box_stock_die_animation_1 : obj_box_stock_die_animation {
    void on_create() override { fly(-0.5, -0.5); }
    void on_destroy() override;
};
struct obj_box_stock_die_animation_2 : obj_box_stock_die_animation {
    void on_create() override { fly(0.5, -0.5); }
};
struct obj_box_stock_die_animation_3 : obj_box_stock_die_animation {
    void on_create() override { fly(-0.5, 0.5); }
};
struct obj_box_stock_die_animation_4 : obj_box_stock_die_animation {
    void on_create() override { fly(0.5, 0.5); }
};

// The eyes fall like the box would, with no one steering: onto the ground, or slowly down
// through water.
struct obj_box_die_eyes_fall : eng::Instance {
    double grav = 0.2;
    double hsp = 0;
    double vsp = 0;
    double movespeed = 2;
    double jumpspeed = 4.5;
    int ladder = 0;
    std::string player_place = "ground";
    int run_once = 0;

    void on_frame() override;
    void on_timer(int index) override;
    void fields(eng::FieldVisitor& v) override;
};

} // namespace box
