#include "rooms/registration.hpp"

namespace progression {
void register_kinds() {}
} // namespace progression
