// The options panel's words in each language, in one table.
#pragma once

#include <array>
#include <string_view>

#include "menus/menu_draw.hpp"

namespace menus {

struct OptionsTexts {
    std::string_view title, music, effects, fullscreen, scale, touch_keys;
    std::array<std::string_view, 3> touch_modes; // automatic, always, never
    std::string_view on, off, controls;
    std::array<std::string_view, 7> actions; // left right jump drop climb back restart
    std::string_view reset, back, press_key, press_button;
};

// English when no language is chosen yet.
const OptionsTexts& options_texts(Lang l);

} // namespace menus
