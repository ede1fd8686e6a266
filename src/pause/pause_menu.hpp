// The pause menu: freezes the level behind a dark veil and offers RESUME, RESTART and EXIT,
// with the level's name and the stones collected when it opened.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "shell/gui_button.hpp"

namespace pausing {

struct obj_pause_menu : eng::Instance {
    int items_collected = 0;
    double scale = 0.7;              // of the stone icons
    double scale_x = 0.5, scale_y = 0.5; // of the button images
    shell::GuiButton resume, restart, exit;
    shell::GuiButton options; // opens the options over the menu
    std::string current_room;        // the level's name in the current language
    double alpha = 0;                // buttons, texts and icons
    double bg_alpha = 0;             // the veil

    void on_create() override;
    void on_frame() override;
    void on_end_frame() override;
    void on_key(eng::KeyStage stage, plat::Key key) override;
    void on_timer(int t) override;
    void on_draw() override {}
    void on_draw_overlay() override;
    void fields(eng::FieldVisitor& v) override;
};

// The x of each of a level's n stone icons, left to right.
std::vector<double> icon_positions(int n);

// The stones counted so far by the level's counter; 0 when the room has none.
int stones_collected(eng::World& w);

} // namespace pausing
