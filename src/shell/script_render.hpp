// The culling pass: far level pieces sleep, the ones near the view wake.
#pragma once

#include "engine/world.hpp"

namespace shell {

// Switches off every instance of the level's piece kinds, then switches on every instance
// whose bounding box meets the region around view 0: 40 units beyond it on the left, above
// and below, 125 on the right.
void script_render(eng::World& w);

} // namespace shell
