// How many Milky-Stones each level holds: the one table that the counter, the exit gate and
// the pause menu all read.
#pragma once

#include <array>

#include "rooms/room_order.hpp"

namespace world {

inline constexpr std::array<int, rooms::kLevelCount> kStonesPerLevel = {3, 3, 3, 2, 5, 3, 5, 4, 3, 4,
                                                                        3, 4, 3, 3, 4, 4, 4, 4, 3, 6};

// Stones of a level, counted from 1; 0 for anything else.
inline constexpr int stones_in_level(int level) {
    return level >= 1 && level <= rooms::kLevelCount ? kStonesPerLevel[static_cast<std::size_t>(level - 1)] : 0;
}

using rooms::level_of_room_index;

} // namespace world
