/*
 * Draws a ladder by tiling its sprite through draw_tiled.
 */
#include "terrain/ladder.hpp"

#include "terrain/tiling.hpp"

namespace terrain {

void obj_ladder::on_draw() { draw_tiled(*this, sprite_index); }

} // namespace terrain
