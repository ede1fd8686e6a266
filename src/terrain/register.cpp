#include "terrain/register.hpp"

#include "rooms/kind_traits.hpp"
#include "terrain/ground.hpp"
#include "terrain/ladder.hpp"

namespace terrain {

void register_kinds(eng::KindRegistry& k) {
    // Ladders hang behind the ground, and the ground behind the box and the hazards.
    constexpr eng::Traits kTerrain = traits::kSleepsFarAway | traits::kPlaceable;
    k.add<obj_ground_collision>("obj_ground_collision").sprite("sp_ground").depth(10).traits(kTerrain);
    k.add<obj_ground_collision_jump_thru>("obj_ground_collision_jump_thru")
        .parent("obj_ground_collision")
        .sprite("sp_ground_jump_thru")
        .depth(10)
        .traits(kTerrain);
    k.add<par_ladder>("par_ladder").invisible().depth(20);
    k.add<obj_ladder>("obj_ladder").parent("par_ladder").sprite("sp_ladder").depth(20).traits(kTerrain);
    register_water_kinds(k);
}

} // namespace terrain
