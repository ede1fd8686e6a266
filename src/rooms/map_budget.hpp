// What a room costs in memory, worked out from its sizes before it is built. A map may hold
// millions of painted tiles within the bounds of its numbers; a room of them would take
// gigabytes once each became a piece of the running game, so such a map is refused with its
// figures instead.
#pragma once

#include <cstddef>
#include <string>

namespace rooms {

// The most one room may take. The biggest room we ship takes well under 1 MB.
inline constexpr std::size_t kMaxRoomBytes = std::size_t{256} << 20;

// The memory of one piece, from the map to the running room: its placement with its name and
// where it came from, the piece itself, and its place in the room's lists and grid (a room of
// 262,144 single tiles took 238 MB more than a room of 16).
inline constexpr std::size_t kBytesPerPiece = 900;
// A painted cell while the map is read: its number in the parsed map and its bit in each
// kind's grid.
inline constexpr std::size_t kBytesPerCell = 24;

struct RoomCost {
    std::size_t instances = 0; // pieces placed by objects and painted tiles
    std::size_t cells = 0;     // cells of the tile layers
};

std::size_t estimated_bytes(const RoomCost& cost);

// Throws std::runtime_error "LABEL: the room would take about N MB ..." when the estimate is
// over kMaxRoomBytes.
void check_room_cost(const std::string& label, const RoomCost& cost);

} // namespace rooms
