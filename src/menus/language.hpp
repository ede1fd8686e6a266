// The language choice: on the very first start, and again from the main menu's language
// control. A choice is stored at once and every screen follows it from its next drawing.
#pragma once

#include <array>

#include "engine/instance.hpp"
#include "shell/gui_button.hpp"

namespace menus {

// A plate for each language whose record gives one, by the stored numbers: English, Portuguese
// and Spanish, tested and drawn in this order.
struct obj_language_buttons_in_menu : eng::Instance {
    static constexpr std::size_t kChoices = 3; // room for this many plates, one under another
    std::array<shell::GuiButton, kChoices> choice;
    double alpha = 0;

    void on_create() override;
    void on_frame() override;
    void on_end_frame() override;
    void on_draw() override {}
    void on_draw_overlay() override;
    void fields(eng::FieldVisitor& v) override;

    virtual bool shows_choices() const { return true; }
};

// The first-start screen: with a language already stored it passes straight on to the main
// menu, unseen.
struct obj_language_buttons : obj_language_buttons_in_menu {
    double lang_set = 0; // the stored language number, read once on creation

    void on_create() override;
    void fields(eng::FieldVisitor& v) override;
    bool shows_choices() const override;
};

struct obj_back_from_lang_room : shell::ScreenButton {
    void on_create() override;
    void act() override;
    void on_key(eng::KeyStage stage, plat::Key key) override;
};

} // namespace menus
