// The languages the game speaks. The settings keep a number (1 English, 2 Portuguese,
// 3 Spanish); start-up turns it into a Lang once and every screen reads that.
#pragma once

#include <string_view>

namespace shell {

enum class Lang { None, ENG, POR, SPA };

// By the stored number; anything but 1, 2 or 3 chooses none.
Lang lang_from_number(double n);
double lang_number(Lang l);

// "ENG", "POR" or "SPA"; empty for None (the state dump reports these codes).
std::string_view lang_code(Lang l);
Lang lang_from_code(std::string_view code);

// The ENG, POR or SPA entry of a per-language table; nullptr with no language.
template <class T>
const T* pick(Lang l, const T& eng, const T& por, const T& spa) {
    switch (l) {
    case Lang::ENG: return &eng;
    case Lang::POR: return &por;
    case Lang::SPA: return &spa;
    case Lang::None: break;
    }
    return nullptr;
}

} // namespace shell
