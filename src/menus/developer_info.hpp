// The developer-information screen: the credits, the studio's notice, and the ways to reach
// the studio.
#pragma once

#include "engine/instance.hpp"
#include "shell/gui_button.hpp"

namespace menus {

// Dims the screen and shows who made the game.
struct obj_credits_developed_by : eng::Instance {
    double alpha = 0;
    void on_frame() override;
    void on_draw() override {}
    void on_draw_overlay() override;
    void fields(eng::FieldVisitor& v) override;
};

struct obj_credits : eng::Instance {
    void on_draw() override {}
    void on_draw_overlay() override;
};

// Opens the studio's page on the store; the screen stays.
struct obj_more_games : shell::ScreenButton {
    void on_create() override;
    void act() override;
};

// Opens a mail to the studio; the screen stays.
struct obj_contact_us_credits : shell::ScreenButton {
    void on_create() override;
    void act() override;
};

// Back to the main menu, by tap or by the back key; both click.
struct obj_back_info_to_main_menu : shell::ScreenButton {
    void on_create() override;
    void act() override;
    void on_key(eng::KeyStage stage, plat::Key key) override;
};

} // namespace menus
