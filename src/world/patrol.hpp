// What every piece that runs back and forth has in common: it heads along one axis at its
// patrol speed, and its family's turn-around markers point it one way or the other.
#pragma once

#include "engine/instance.hpp"

namespace world {

enum class Axis { Horizontal, Vertical };

// Sets the speed along the axis; a positive speed runs right or down.
inline void head(eng::Instance& self, Axis axis, double speed) {
    (axis == Axis::Horizontal ? self.hspeed : self.vspeed) = speed;
}

} // namespace world
