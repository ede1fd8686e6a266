#include "shell/globals.hpp"

namespace shell {

std::string_view lang_from_number(double n) {
    if (n == 1) return "ENG";
    if (n == 2) return "POR";
    if (n == 3) return "SPA";
    return "";
}

double lang_number(std::string_view code) {
    if (code == "ENG") return 1;
    if (code == "POR") return 2;
    if (code == "SPA") return 3;
    return 0;
}

} // namespace shell
