// The rooms in their fixed order. Room indices and the number of levels are visible here and
// nowhere else: the start-up room is 0, the language choice 1, and level N is room N + 7.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/kind.hpp"
#include "engine/room.hpp"

namespace rooms {

inline constexpr int kLevelCount = 20;
inline constexpr int kFirstLevelIndex = 8;
inline constexpr int level_room_index(int level) { return level + kFirstLevelIndex - 1; }

// The level a room index stands for, or 0 when it is not a level room.
inline constexpr int level_of_room_index(int room_index) {
    return room_index >= kFirstLevelIndex && room_index < kFirstLevelIndex + kLevelCount
               ? room_index - kFirstLevelIndex + 1
               : 0;
}

// The names of every room, by index.
const std::vector<std::string>& room_names();

struct MapOverride {
    std::string room;  // the room the map stands in for
    std::filesystem::path file;
};

// Every room with its size, placed instances and entry code. Level maps are read from
// `assets_dir`/rooms and checked against `kinds`; broken maps throw std::runtime_error naming
// each file and its fault, a line for each.
std::vector<eng::RoomDef> build_rooms(const std::filesystem::path& assets_dir, const eng::KindRegistry& kinds,
                                      const MapOverride* override_map = nullptr);

} // namespace rooms
