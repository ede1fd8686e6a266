// The on-screen keys for touch play: left and right at the bottom left, climb and jump at the
// bottom right. They raise the very keys the box reads, so touch and keyboard play alike.
#pragma once

#include "engine/instance.hpp"
#include "platform/platform.hpp"
#include "platform/player_options.hpp"

namespace box {

struct TouchKey {
    plat::Rect rect; // in overlay units
    plat::Key key;
    const char* image;
    double image_x, image_y;
};

// In the order they are registered: left, right, climb, jump.
extern const TouchKey kTouchKeys[4];

// When the keys are drawn. Automatic follows the device: they cover the bottom of the level,
// so a keyboard or pad player never sees them. Their rectangles work in every mode.
enum class TouchKeysMode { Automatic, Always, Never };

// Automatic: shown after a touch anywhere and after a mouse press in this level
// (`pressed_here`), hidden after a key or a pad press; before any press only on a machine
// whose one input is its touch screen.
bool touch_keys_shown(TouchKeysMode mode, const plat::Input& in, bool pressed_here);
// The mode the player chose in the options.
TouchKeysMode touch_keys_mode(plat::TouchKeys chosen);

struct obj_virtual_buttons : eng::Instance {
    int v_key_left = -1, v_key_right = -1, v_key_climb = -1, v_key_jump = -1;
    double alpha = 0;       // the climb image's opacity before it is limited to 0.6
    double alpha_in = 0.05;
    double alpha_out = 0.05;
    bool pressed_here = false; // the pointer went down since these controls were made

    void on_create() override;
    void on_frame() override;
    void on_draw() override {}
    void on_draw_overlay() override;
    void fields(eng::FieldVisitor& v) override;
};

} // namespace box
