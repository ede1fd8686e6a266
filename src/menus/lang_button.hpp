// A control whose art has words on it: the English image names it, each language draws its own
// (its record says which, and at what size: "button_scale.ART", else "button_scale"), with its
// pressed image named after it with "_feedback".
#pragma once

#include <string>

#include "shell/gui_button.hpp"

namespace menus {

struct LangButton : shell::ScreenButton {
    std::string art; // the English image

    void set_art(std::string english) { art = std::move(english); }
    void on_draw_overlay() override;
};

} // namespace menus
