// Small companions that follow the box about.
#pragma once

#include "engine/instance.hpp"

namespace box {

// The box's eyes, drawn over it: they blink on their own and look the way the box faces.
struct obj_box_eye_animation : eng::Instance {
    void on_create() override;
    void on_frame() override;
};

// An exclamation mark over the box's shoulder that rooms place; it goes after a second.
struct obj_box_attention_sign : eng::Instance {
    void on_create() override;
    void on_frame() override;
    void on_timer(int index) override;
};

// The flash at the spot where the box was hit. It plays its animation once and is gone.
struct obj_box_hurt_effect : eng::Instance {
    void on_animation_end() override;
};

} // namespace box
