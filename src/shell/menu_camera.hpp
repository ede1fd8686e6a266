// The menu camera target: an invisible point that wanders left and right between its pair of
// turn-around markers, so the camera pans slowly across a menu's backdrop.
#pragma once

#include "engine/instance.hpp"

namespace shell {

inline constexpr const char* kMenuCameraFamily = "menu_camera";

struct obj_menu_camera_controling_object : eng::Instance {
    double h_speed = 0.5; // units per frame

    void on_create() override;
    void turn_negative(eng::Instance& marker);
    void turn_positive(eng::Instance& marker);
    void fields(eng::FieldVisitor& v) override;
};

} // namespace shell
