// A control whose art is drawn per language: the English, Portuguese and Spanish image, each
// with its pressed image named after it with "_feedback", and each at its own scale.
#pragma once

#include <array>
#include <string>

#include "shell/gui_button.hpp"

namespace menus {

struct LangButton : shell::ScreenButton {
    std::array<std::string, 3> art;      // ENG, POR, SPA
    std::array<double, 3> scale{0.4, 0.4, 0.4};

    void set_art(std::string eng, std::string por, std::string spa);
    void on_draw_overlay() override;
};

} // namespace menus
