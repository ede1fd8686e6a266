// The kinds a level needs without the screens around it: terrain, the box and the level
// pieces, in the order the game registers them.
#pragma once

#include "box/register.hpp"
#include "engine/kind.hpp"
#include "terrain/register.hpp"
#include "world/register.hpp"

namespace testing_support {

inline void register_level_kinds(eng::KindRegistry& k) {
    terrain::register_kinds(k);
    box::register_kinds(k);
    world::register_kinds(k);
}

} // namespace testing_support
