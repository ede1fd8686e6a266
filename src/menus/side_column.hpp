// The small controls in the main menu's side column: language, sound, developer information
// and share. Each takes its place from the layout flag when it is created.
#pragma once

#include "shell/gui_button.hpp"

namespace menus {

struct Spot {
    int x, y;
};

// A side control: glow at scale 1, its icon and marker at scale 0.05.
struct SideButton : shell::ScreenButton {
    void place(Spot flag_0, Spot flag_1, const char* sprite, const char* glow, const char* marker);
};

struct obj_lang_button_in_menu : SideButton {
    void on_create() override;
    void act() override;
};

// The sound switch: its marker shows the sound off instead of the armed state.
struct obj_mute_button : SideButton {
    void on_create() override;
    void act() override;
    void on_draw_overlay() override;
};

struct obj_developer_info_button : SideButton {
    void on_create() override;
    void act() override;
};

struct obj_share_button : SideButton {
    void on_create() override;
    void act() override;
};

} // namespace menus
