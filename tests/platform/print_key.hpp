// Lets failing expectations print keys by their script names.
#pragma once

#include <ostream>

#include "platform/platform.hpp"

namespace plat {
inline void PrintTo(Key k, std::ostream* os) { *os << key_name(k); }
} // namespace plat
