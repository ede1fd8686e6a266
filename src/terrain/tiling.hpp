// Level pieces are placed as rectangles: their scale stretches the collision box, but the art
// repeats at its own size instead of being stretched.
#pragma once

#include "engine/instance.hpp"

namespace terrain {

// Fills the instance's scaled rectangle with copies of its sprite at scale 1; the top row
// may use another sprite (the grass on a block of ground). -1 for `top` uses the same sprite.
void draw_tiled(eng::Instance& self, int inner, int top = -1);

} // namespace terrain
