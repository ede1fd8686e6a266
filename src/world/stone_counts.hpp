// The level pieces read the stone table by their own namespace; it lives with the room order,
// where the level checks can read it too.
#pragma once

#include "rooms/stone_counts.hpp"

namespace world {

using rooms::kStonesPerLevel;
using rooms::level_of_room_index;
using rooms::stones_in_level;

} // namespace world
