#include "pause/register_kinds.hpp"
#include "rooms/registration.hpp"

namespace pausing {
void register_kinds() { register_pause_kinds(); }
} // namespace pausing
