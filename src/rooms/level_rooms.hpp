// What every level room gets besides its own map, and the locked twins built from the levels.
#pragma once

#include <vector>

#include "engine/kind.hpp"
#include "engine/room.hpp"

namespace rooms {

// Runs once the rooms are built: places the pause sign in every level room and fills each
// locked twin level_N_locked from level N's own map, leaving out the kinds that say so.
void finish_level_rooms(std::vector<eng::RoomDef>& rooms, const eng::KindRegistry& kinds);

} // namespace rooms
