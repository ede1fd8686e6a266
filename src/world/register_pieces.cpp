#include "rooms/registration.hpp"

namespace world {
void register_piece_kinds() {}
} // namespace world
