// The box's kinds: the box, its companions, its breath and the touch controls.
#pragma once

#include "engine/kind.hpp"

namespace box {
void register_kinds(eng::KindRegistry& k); // box/register_box.cpp; needs the terrain's kinds
} // namespace box
