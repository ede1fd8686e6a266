// The options panel: loudness, the window, the on-screen keys and the controls, over the main
// menu or the pause menu. It freezes whatever it covers and wakes exactly that again when it
// closes, so the pause menu under it stays as it was.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/instance.hpp"
#include "platform/controls.hpp"
#include "shell/gui_button.hpp"
#include "menus/side_column.hpp"

namespace menus {

struct obj_options_panel : eng::Instance {
    struct Cell {
        shell::GuiButton button;
        std::function<void()> act;
        std::function<std::string()> text;
        bool small = false; // in the controls' smaller letter
    };
    // What a chosen control cell waits for: a key or a pad button for one action.
    struct Waiting {
        plat::Action action = plat::Action::Left;
        int slot = 0;  // 0 or 1: a keyboard key; 2: the pad button
        long from = 0; // presses count from this frame on, not the one that chose the cell
    };

    std::vector<Cell> cells;
    std::optional<Waiting> waiting;
    std::vector<eng::InstanceRef> frozen; // what the panel switched off
    bool swallow_back = false; // the back key's release after a key was taken belongs to that
    double alpha = 0;

    void on_create() override;
    void on_frame() override;
    void on_end_frame() override;
    void on_key(eng::KeyStage stage, plat::Key key) override;
    void on_timer(int t) override;
    void on_draw() override {}
    void on_draw_overlay() override;

    void close();
    void changed(); // the options changed: in force and saved at once

private:
    void add(int x, int y, int w, int h, std::function<void()> act, std::function<std::string()> text, bool small = false);
    void take_binding();
};

// Opens the panel unless it is open already.
void open_options(eng::World& w);

// The main menu's side control that opens it.
struct obj_options_button : SideButton {
    void on_create() override;
    void act() override;
};

} // namespace menus
