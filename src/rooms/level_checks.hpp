// A level room that cannot be finished is refused before the game starts, with the pieces it
// lacks: its box, the exit, the gate in front of the exit, the stone counter, or enough stones
// to open the gate.
#pragma once

#include <string>

#include "engine/kind.hpp"
#include "engine/room.hpp"

namespace rooms {

// What level `level` (1 to 20) built as `room` lacks, in words; empty when nothing is missing.
std::string missing_level_pieces(const eng::RoomDef& room, const eng::KindRegistry& kinds, int level);

// Whether a map played in a level's place was meant as a level: it holds a stone, the counter,
// the gate or the exit. A test room or a menu played there holds none of them.
bool meant_as_level(const eng::RoomDef& room, const eng::KindRegistry& kinds);

// The level a room name stands for (level_7 is 7), or 0.
int level_of_room_name(const std::string& name);

} // namespace rooms
