// How many Milky-Stones each level holds: the one table that the counter, the exit gate and
// the pause menu all read.
#pragma once

#include <array>

namespace world {

inline constexpr std::array<int, 20> kStonesPerLevel = {3, 3, 3, 2, 5, 3, 5, 4, 3, 4, 3, 4, 3, 3, 4, 4, 4, 4, 3, 6};

// Stones of level 1..20; 0 for anything else.
inline constexpr int stones_in_level(int level) {
    return level >= 1 && level <= 20 ? kStonesPerLevel[static_cast<std::size_t>(level - 1)] : 0;
}

// The level a room index stands for (level N is room N + 7), or 0 when it is not a level room.
inline constexpr int level_of_room_index(int room_index) {
    return room_index >= 8 && room_index <= 27 ? room_index - 7 : 0;
}

} // namespace world
