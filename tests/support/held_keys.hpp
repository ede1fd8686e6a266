// One frame of play with exactly the given keys held, the way a player's hands would be on
// the keyboard: every other key the game reads is up.
#pragma once

#include <algorithm>
#include <vector>

#include "engine/world.hpp"
#include "platform/platform.hpp"

namespace testing_support {

inline void step_holding(eng::World& world, plat::Input& in, const std::vector<plat::Key>& held) {
    in.begin_frame();
    for (plat::Key k : {plat::Key::Left, plat::Key::Right, plat::Key::Up, plat::Key::Down, plat::Key::L})
        in.set_raw_key(k, std::find(held.begin(), held.end(), k) != held.end());
    in.derive();
    world.step();
}

} // namespace testing_support
