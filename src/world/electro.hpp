// Electro bars sweeping between their markers, the switch that turns every bar of the room off,
// the flash over a thrown switch, and the sign that says whether live bars remain.
#pragma once

#include <array>

#include "engine/instance.hpp"
#include "world/patrol.hpp"

namespace world {

// Each bar picks its speed from these when it is made, so no two bars keep step for long.
inline constexpr std::array<double, 6> kElectroBarSpeeds = {0.5, 0.8, 1.1, 1.4, 1.7, 2};

// Live while electro_bar_status is 1. Switched off, it fades out over 50 frames and is gone,
// moving and hurting to the last.
struct ElectroBar : eng::Instance {
    double e_speed = 0.5;
    int electro_bar_status = 1;

    void on_frame() override;
    void on_draw() override;
    void fields(eng::FieldVisitor& v) override;
    // A live bar only moves and turns; a switched-off one fades.

protected:
    void start(Axis axis);
};

// A horizontal bar that moves up and down.
struct obj_electro_bar : ElectroBar {
    void on_create() override { start(Axis::Vertical); }
    void turn_positive(eng::Instance&) { head(*this, Axis::Vertical, e_speed); }
    void turn_negative(eng::Instance&) { head(*this, Axis::Vertical, -e_speed); }
};

// A standing bar that moves left and right.
struct obj_electro_bar_vertical : ElectroBar {
    void on_create() override { start(Axis::Horizontal); }
    void turn_positive(eng::Instance&) { head(*this, Axis::Horizontal, e_speed); }
    void turn_negative(eng::Instance&) { head(*this, Axis::Horizontal, -e_speed); }
};

inline constexpr const char* kSwitchSafeSprite = "sp_swtich_1_SAFE";

struct obj_electro_bar_switch : eng::Instance {
    void on_create() override { image_speed = 0.3; }
};

// Shows DANGER while the room still has live bars, SAFE once they are off or there are none.
struct obj_electro_bar_status_indicator : eng::Instance {
    void on_create() override;
    void on_frame() override;
    // Its frame only shows what the bars are; that changes when a switch is thrown.

private:
    int sign() const;
    int danger_ = -1, safe_ = -1; // the two signs' sprites
};

// The spark over a switch as it is thrown; it plays once, and leaves every switch showing safe.
struct obj_switch_animation : eng::Instance {
    void on_create() override { image_speed = 0.6; }
    void on_animation_end() override { destroy(); }
    void on_destroy() override;
};

// The box's touch on a switch (a handler of the box's kind): turns every bar of both kinds off.
void throw_switch(eng::Instance& box, eng::Instance& the_switch);

} // namespace world
