// The level pieces' kinds: hazards, electro bars, guns, stones, the gate and exit, tips.
#pragma once

#include "engine/kind.hpp"

namespace world {
void register_kinds(eng::KindRegistry& k); // world/register_pieces.cpp; needs the terrain's and the box's kinds
} // namespace world
