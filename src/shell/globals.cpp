/*
 * Converts a language between its enum value, its stored number and its text code. Input that
 * matches no language becomes None, and None goes out as 0 or an empty code.
 */
#include "shell/globals.hpp"

namespace shell {

Lang lang_from_number(double n) {
    if (n == 1) return Lang::ENG;
    if (n == 2) return Lang::POR;
    if (n == 3) return Lang::SPA;
    return Lang::None;
}

double lang_number(Lang l) {
    switch (l) {
    case Lang::ENG: return 1;
    case Lang::POR: return 2;
    case Lang::SPA: return 3;
    case Lang::None: break;
    }
    return 0;
}

std::string_view lang_code(Lang l) {
    switch (l) {
    case Lang::ENG: return "ENG";
    case Lang::POR: return "POR";
    case Lang::SPA: return "SPA";
    case Lang::None: break;
    }
    return "";
}

// Searches through lang_code, so both directions share one table; "eng" in lower case gives None.
Lang lang_from_code(std::string_view code) {
    for (Lang l : {Lang::ENG, Lang::POR, Lang::SPA})
        if (lang_code(l) == code) return l;
    return Lang::None;
}

} // namespace shell
