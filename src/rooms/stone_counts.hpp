// How many Milky-Stones each level holds: the one table that the counter, the exit gate, the
// pause menu and the check that a level can be finished all read.
#pragma once

#include <array>

#include "rooms/room_order.hpp"

namespace rooms {

inline constexpr std::array<int, kLevelCount> kStonesPerLevel = {3, 3, 3, 2, 5, 3, 5, 4, 3, 4,
                                                                 3, 4, 3, 3, 4, 4, 4, 4, 3, 6};

// Stones of a level, counted from 1; 0 for anything else.
inline constexpr int stones_in_level(int level) {
    return level >= 1 && level <= kLevelCount ? kStonesPerLevel[static_cast<std::size_t>(level - 1)] : 0;
}

} // namespace rooms
