// What each tip says, and where over its bubble each line sits. The English is written here;
// a language's words come from its catalogue and its places from its record ("tip.KIND.dx",
// the heading's first, then each line's), English's where it has none.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "shell/lang.hpp"
#include "ui/texts.hpp"

namespace ui {

struct TipLine {
    std::string_view text;
    double dx = 0; // across from the tip's position; the text is centred on this point. The
                   // lines' heights follow from the sign and the tip's area (world/tips).
};

// One tip in one language: a heading and a hint of one line or two (a line break in its words).
struct TipPage {
    TipLine heading;
    std::array<TipLine, 2> hint;
    int hint_lines = 1;
};

struct TipTexts {
    std::string_view kind;
    bool every_language = false; // shown in English whatever the language, even none
    Words heading, hint;
};

// Every tip kind of the game.
std::span<const TipTexts> tip_texts();
const TipTexts* tip_texts_of(std::string_view kind);

// The page to show in the language; nothing is shown (hint_lines 0) while no language is chosen,
// except for the tips of every language.
TipPage tip_page(const TipTexts& tip, shell::Lang lang);
// The language whose fonts set the tip: English for the tips of every language.
shell::Lang tip_language(const TipTexts& tip, shell::Lang lang);

} // namespace ui
