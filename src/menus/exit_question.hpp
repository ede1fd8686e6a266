// The question asked before the game ends, and its Yes and No, which also answer the rating
// prompt's like question: each control decides by the room it stands in.
#pragma once

#include "engine/instance.hpp"
#include "menus/lang_button.hpp"

namespace menus {

// On the main menu, the back key asks first instead of leaving the game.
struct obj_exit_game_question_trigger : eng::Instance {
    void on_key(eng::KeyStage stage, plat::Key key) override;
    void on_draw() override {}
};

struct obj_exit_game_question : eng::Instance {
    double alpha = 0;

    void on_frame() override;
    void on_draw() override {}
    void on_draw_overlay() override;
    void fields(eng::FieldVisitor& v) override;
};

// Yes and No share the rows y 167 and 168. No lies on top and takes a tap there: a tap on the
// seam never ends the game by surprise.
struct obj_exit_yes : LangButton {
    void on_create() override;
    void on_end_frame() override;
    void act() override;
};

struct obj_exit_no : LangButton {
    // Kept by the first No of the room: the last frame the pointer was over any No.
    long pointer_on_a_no = -1;

    void on_create() override;
    void on_begin_frame() override;
    void act() override;
    void on_key(eng::KeyStage stage, plat::Key key) override;
};

struct obj_exit_to_main_menu : eng::Instance {
    void on_key(eng::KeyStage stage, plat::Key key) override;
    void on_draw() override {}
};

} // namespace menus
