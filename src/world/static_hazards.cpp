#include "world/static_hazards.hpp"

#include "world/tiling.hpp"

namespace world {

void obj_red_line::on_draw() { draw_tiled(*this, sprite_index); }

} // namespace world
