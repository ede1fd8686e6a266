// Which select screen holds which level, and where the game goes after a preview or a finished
// level. Levels are kept as room indices (level N is room N + 7) in the global last_level.
#pragma once

#include <string>
#include <string_view>

#include "rooms/room_order.hpp"

namespace progression {

inline constexpr int kLevels = rooms::kLevelCount;

// The select screen (1 to 4) that holds level N: six levels a screen, the last with two.
// 0 for a number that is no level.
int screen_of_level(int level);
std::string select_screen_room(int screen);

// The locked preview goes back to the screen the player came from: the one holding the level.
std::string room_after_preview(int last_level);
// A finished level leads to the screen that holds the level it unlocked, and the last level
// to the thank-you note.
std::string room_after_completion(int last_level);

} // namespace progression
