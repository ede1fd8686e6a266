// The menus' kinds: the main menu and the outward screens.
#pragma once

#include "engine/kind.hpp"

namespace menus {
void register_kinds(eng::KindRegistry& k); // menus/register.cpp
} // namespace menus
