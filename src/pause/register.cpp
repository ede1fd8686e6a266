#include "rooms/registration.hpp"

namespace pause {
void register_kinds() {}
} // namespace pause
