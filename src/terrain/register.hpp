// The terrain's kinds: solid ground, thin platforms, ladders and water.
#pragma once

#include "engine/kind.hpp"

namespace terrain {
void register_kinds(eng::KindRegistry& k);       // ground, platforms, ladders (terrain/register.cpp), then water
void register_water_kinds(eng::KindRegistry& k); // water bodies and the probe (terrain/register_water.cpp)
} // namespace terrain
