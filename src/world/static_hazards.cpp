/*
 * Draws the red line by passing its current sprite to the terrain's tiling helper.
 */
#include "world/static_hazards.hpp"

#include "terrain/tiling.hpp"

namespace world {

void obj_red_line::on_draw() { terrain::draw_tiled(*this, sprite_index); }

} // namespace world
