#include "rooms/registration.hpp"

#include "engine/kind.hpp"
#include "world/ground.hpp"
#include "world/ladder.hpp"
#include "world/static_hazards.hpp"

namespace world {

void register_kinds() {
    eng::KindRegistry& k = eng::kinds();
    // Ladders hang behind the ground, and the ground behind the box and the hazards.
    k.add<obj_ground_collision>("obj_ground_collision").sprite("sp_ground").depth(10);
    k.add<obj_ground_collision_jump_thru>("obj_ground_collision_jump_thru")
        .parent("obj_ground_collision")
        .sprite("sp_ground_jump_thru")
        .depth(10);
    k.add<par_ladder>("par_ladder").invisible().depth(20);
    k.add<obj_ladder>("obj_ladder").parent("par_ladder").sprite("sp_ladder").depth(20);
    k.add<obj_spike>("obj_spike").sprite("sp_spike").depth(5);
    k.add<obj_red_line>("obj_red_line").sprite("sp_red_line").depth(5);
}

} // namespace world
