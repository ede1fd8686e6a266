/*
 * Draws a ladder by repeating its current sprite through the tiling helper.
 */
#include "world/ladder.hpp"

#include "world/tiling.hpp"

namespace world {

void obj_ladder::on_draw() { draw_tiled(*this, sprite_index); }

} // namespace world
