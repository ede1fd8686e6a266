// What each tip says in each language, and where on the bubble each line sits.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "shell/lang.hpp"

namespace ui {

struct TipLine {
    std::string_view text;
    double dx = 0, dy = 0; // from the tip's position; the text is centred on this point
};

// One tip in one language: a heading and a hint of one line (two for one Spanish hint).
struct TipPage {
    TipLine heading;
    std::array<TipLine, 2> hint;
    int hint_lines = 1;
    double hint_wrap = 300;
};

struct TipTexts {
    std::string_view kind;
    bool every_language = false; // the English page shows whatever the language, even none
    TipPage eng, por, spa;
};

// Every tip kind of the game.
std::span<const TipTexts> tip_texts();
const TipTexts* tip_texts_of(std::string_view kind);

// The page to show in the language, or nullptr when nothing is to be shown.
const TipPage* tip_page(const TipTexts& tip, shell::Lang lang);
// English pages (and the every-language ones) are set in the round pixel font; Portuguese and
// Spanish in the square one, which has every accent they need.
bool tip_uses_round_font(const TipTexts& tip, shell::Lang lang);

} // namespace ui
