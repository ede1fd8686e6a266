#include "terrain/ground.hpp"

#include "engine/world.hpp"
#include "terrain/tiling.hpp"

namespace terrain {

void obj_ground_collision::on_draw() {
    // Grass along the top edge only; everything below is the earth inside the block.
    if (!world().video().shows_pictures()) return;
    draw_tiled(*this, world().assets().sprite("sp_ground_inner"), sprite_index);
}

void obj_ground_collision_jump_thru::on_draw() { draw_tiled(*this, sprite_index); }

} // namespace terrain
