/*
 * Hands the registry on to register_pause_kinds, which adds the pause kinds.
 */
#include "pause/register.hpp"

namespace pausing {
void register_kinds(eng::KindRegistry& k) { register_pause_kinds(k); }
} // namespace pausing
