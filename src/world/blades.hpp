// The blades: spinning saws that patrol between their markers, or spin on the spot, or (the
// plain ones) just hang where the level puts them. All of them break the box on touch.
#pragma once

#include "engine/instance.hpp"
#include "world/patrol.hpp"

namespace world {

// A saw rolling left and right at one unit a frame, spinning clockwise.
struct obj_blade : eng::Instance {
    double rotation_speed = 10; // degrees a frame; positive turns clockwise on screen

    void on_create() override;
    void on_frame() override;
    void fields(eng::FieldVisitor& v) override;
    void turn_positive(eng::Instance&) { head(*this, Axis::Horizontal, 1); }
    void turn_negative(eng::Instance&) { head(*this, Axis::Horizontal, -1); }
};

// The same saw, spinning faster.
struct obj_blade_3 : obj_blade {
    obj_blade_3() { rotation_speed = 15; }
};

// The big saw rolls like a wheel: clockwise while it runs right, counterclockwise running left.
struct obj_blade_BIG_4x4 : eng::Instance {
    double rotation_speed = 2.3;
    double h_speed = 0.7;
    int clock_wise = 1;

    void on_create() override;
    void on_frame() override;
    void fields(eng::FieldVisitor& v) override;
    void turn_positive(eng::Instance&);
    void turn_negative(eng::Instance&);
};

// A saw running up and down at one unit a frame.
struct obj_blade_2_VERTICAL : eng::Instance {
    double rotation_speed = 10;

    void on_create() override;
    void on_frame() override;
    void fields(eng::FieldVisitor& v) override;
    virtual double patrol_speed() const { return 1; }
    void turn_positive(eng::Instance&) { head(*this, Axis::Vertical, patrol_speed()); }
    void turn_negative(eng::Instance&) { head(*this, Axis::Vertical, -patrol_speed()); }
};

// Vertical saws whose patrol speed a room may change. The change waits for the first marker:
// until then the saw keeps the speed it was created with.
struct obj_blade_4_VERTICAL : obj_blade_2_VERTICAL {
    double move_speed = 1;
    void fields(eng::FieldVisitor& v) override;
    double patrol_speed() const override { return move_speed; }
};

struct obj_blade_6_VERTICAL : obj_blade_2_VERTICAL {
    double v_speed = 1;
    void fields(eng::FieldVisitor& v) override;
    double patrol_speed() const override { return v_speed; }
};

// The giant saw stays put and swings its spin back and forth: clockwise for a while, then
// counterclockwise as long, and so on. Time spent asleep (culled or paused) does not count.
struct obj_blade_BIG_7x7 : eng::Instance {
    double rotation_speed = 1;
    double rot_switch_time = 6; // seconds between reversals

    void on_create() override;
    void on_frame() override;
    void on_timer(int index) override;
    void fields(eng::FieldVisitor& v) override;

private:
    void wind();
};

// Saws that stay where they are placed, without a turn of their own.
struct obj_blade_2 : eng::Instance {};
struct obj_blade_3_VERTICAL : eng::Instance {};
struct obj_blade_4 : eng::Instance {};
struct obj_blade_5 : eng::Instance {};
struct obj_blade_5_VERTICAL : eng::Instance {};
struct obj_blade_6 : eng::Instance {};
struct obj_blade_BIG_3x3 : eng::Instance {};

} // namespace world
