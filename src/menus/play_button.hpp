// The main menu's start control with its blinking caption, and the blinking subtitle under
// the title.
#pragma once

#include "engine/instance.hpp"
#include "menus/menu_draw.hpp"
#include "shell/gui_button.hpp"

namespace menus {

// A tap fades the menu to black; the fade then opens the first level-select screen.
struct obj_play_button : shell::ScreenButton {
    Blink blink;

    void on_create() override;
    void on_timer(int index) override;
    void on_frame() override;
    void act() override;
    void on_draw_overlay() override;
    void fields(eng::FieldVisitor& v) override;
};

// "The Milky-Stones", drawn into the room under the title. It stands in the room's world, so
// its map position is given in overlay units and turned into the view's on creation: on a
// wider display its caption stays under the title instead of drifting left.
struct object128 : eng::Instance {
    Blink blink;

    void on_create() override;
    void on_timer(int index) override;
    void on_frame() override;
    void on_draw() override;
    void fields(eng::FieldVisitor& v) override;
};

} // namespace menus
