// The other game's icon at the main menu's top right. It also carries the menu's layout flag:
// with the icon shown, the side column makes room for it.
#pragma once

#include "engine/instance.hpp"
#include "shell/gui_button.hpp"

namespace menus {

struct obj_another_title_icon_on_main_menu : eng::Instance {
    int game_completed = 0; // the settings say the game has been completed: the icon shows
    shell::GuiButton button;

    void on_create() override;
    void on_end_frame() override;
    void on_draw() override {}
    void on_draw_overlay() override;
    void fields(eng::FieldVisitor& v) override;
};

// The layout flag as the side controls read it on creation: 0 without an icon instance.
int layout_flag(eng::World& w);

} // namespace menus
