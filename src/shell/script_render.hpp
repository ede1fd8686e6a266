// The culling pass: far level pieces sleep, the ones near the view wake.
#pragma once

#include "engine/world.hpp"

namespace shell {

// Switches off every instance of the level's piece kinds, then switches on every instance
// whose bounding box meets the region around view 0: 40 units beyond it on the left, above
// and below, 125 on the right. Far beyond the view and every box, the kinds that coast far
// away are left to the runtime (World::coast); nearer, they run as usual.
void script_render(eng::World& w);

} // namespace shell
