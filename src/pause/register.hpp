// The pause subsystem's kinds live in namespace pausing: the C library already declares a
// function named pause(), which every file that includes the standard library's <memory> sees,
// and a namespace of that name cannot stand beside it.
#pragma once

#include "engine/kind.hpp"

namespace pausing {
void register_kinds(eng::KindRegistry& k);       // pause/register.cpp
void register_pause_kinds(eng::KindRegistry& k); // the pause sign and menu (pause/kinds.cpp)
} // namespace pausing
