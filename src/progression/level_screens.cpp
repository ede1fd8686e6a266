#include "progression/level_screens.hpp"

#include "world/stone_counts.hpp"

namespace progression {

int screen_of_level(int level) {
    if (level < 1 || level > kLevels) return 0;
    return level >= 19 ? 4 : (level - 1) / 6 + 1;
}

std::string select_screen_room(int screen) { return "rm_level_select_screen_" + std::to_string(screen); }

// last_level starts at 8 and a tile always sets it, so a value outside the levels only comes
// from a hand-edited start; the first screen is the safe way home.
std::string room_after_preview(int last_level) {
    const int screen = screen_of_level(world::level_of_room_index(last_level));
    return select_screen_room(screen == 0 ? 1 : screen);
}

std::string room_after_completion(int last_level) {
    const int level = world::level_of_room_index(last_level);
    if (level == kLevels) return "rm_thank_you";
    const int screen = screen_of_level(level + 1);
    return select_screen_room(level == 0 || screen == 0 ? 1 : screen);
}


} // namespace progression
