#include "platform/number_text.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace plat {

namespace detail {

bool parse_number_c(std::string_view text, double& out) {
    if (text.empty() || text.front() == '+') return false;
    for (char c : text)
        if (c == 'x' || c == 'X' || c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f')
            return false;
    const std::string copy(text);
    char* end = nullptr;
    const double value = std::strtod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size()) return false;
    out = value;
    return true;
}

std::string format_number_c(double value) {
    char buf[40];
    // %g writes 20 as "2e+01" at one digit; whole numbers read better written out.
    if (value == std::floor(value) && std::fabs(value) < 1e15) {
        std::snprintf(buf, sizeof buf, "%.0f", value);
        return buf;
    }
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, value);
        if (std::strtod(buf, nullptr) == value) break;
    }
    return buf;
}

} // namespace detail

// Emscripten's C++ library has no floating-point from_chars/to_chars. Its C library knows only
// the "C" locale, so strtod and printf are locale-free there and stand in for them.
#if defined(__EMSCRIPTEN__)

bool parse_number(std::string_view text, double& out) { return detail::parse_number_c(text, out); }
std::string format_number(double value) { return detail::format_number_c(value); }

#else

bool parse_number(std::string_view text, double& out) {
    double value = 0;
    const char* const end = text.data() + text.size();
    const auto [stop, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc{} || stop != end || text.empty()) return false;
    out = value;
    return true;
}

std::string format_number(double value) {
    char buf[64];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    if (ec != std::errc{}) return "0";
    return std::string(buf, end);
}

#endif

} // namespace plat
