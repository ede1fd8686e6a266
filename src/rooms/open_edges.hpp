// Where a level's box could leave the room: a side or the floor with no rock between it and
// the places the box can get to. A box that leaves the room breaks and the level starts again,
// so a map like that still plays, but the designer is told.
#pragma once

#include <string>

#include "engine/kind.hpp"
#include "engine/room.hpp"
#include "platform/assets.hpp"

namespace rooms {

// The open stretches of the room's sides and floor that the box can reach from where it
// starts, in words ("the left side from y 0 to 96; the floor from x 32 to 64"); empty when the
// room is closed or has no box. Cells are the ground sprite's size; only plain ground closes a
// cell (a thin platform lets the box drop through it).
std::string open_edges(const eng::RoomDef& room, const eng::KindRegistry& kinds, const plat::Manifest& assets);

} // namespace rooms
