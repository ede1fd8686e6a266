#include "rooms/level_rooms.hpp"

namespace rooms {

void finish_level_rooms(std::vector<eng::RoomDef>& /*rooms*/) {}

} // namespace rooms
