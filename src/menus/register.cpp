#include "rooms/registration.hpp"

namespace menus {
void register_kinds() {}
} // namespace menus
