// Numbers as text, the same in every locale and on every C++ library: the settings file and
// input scripts must read back exactly what was written, on the desktop and in a browser.
#pragma once

#include <string>
#include <string_view>

namespace plat {

// The whole of `text` as a decimal number (no leading '+', blanks or hex); false otherwise.
// Infinities and NaN are read too: callers that mean neither check for them.
bool parse_number(std::string_view text, double& out);
// The shortest text that parse_number turns back into the same double.
std::string format_number(double value);

} // namespace plat

namespace plat::detail {
// The C library's versions, which the browser build uses; here so the desktop's tests can
// hold them to the same answers. Only right in the "C" locale.
bool parse_number_c(std::string_view text, double& out);
std::string format_number_c(double value);
} // namespace plat::detail
