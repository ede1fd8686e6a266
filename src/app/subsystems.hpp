// The game's subsystems, put together: the one place that knows them all.
#pragma once

#include "engine/kind.hpp"

namespace app {

// Registers every kind of the game into `kinds`, subsystem by subsystem, lowest layer first.
void register_all_kinds(eng::KindRegistry& kinds);

} // namespace app
