// The progression's kinds: select screens, locked previews, the transition, the end note.
#pragma once

#include "engine/kind.hpp"

namespace progression {
void register_kinds(eng::KindRegistry& k); // progression/register.cpp
} // namespace progression
