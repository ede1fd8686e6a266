#include "rooms/registration.hpp"

namespace shell {
void register_camera_kinds() {}
} // namespace shell
