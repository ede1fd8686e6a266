#include "rooms/kind_traits.hpp"
#include "terrain/register.hpp"
#include "terrain/water.hpp"
#include "terrain/water_probe.hpp"

namespace terrain {

void register_water_kinds(eng::KindRegistry& k) {
    // In front of the box and the ground beneath it, so whatever lies under water is tinted.
    k.add<obj_water>("obj_water")
        .sprite("sp_water")
        .mask("mask_water")
        .depth(-4)
        .traits(traits::kSleepsFarAway | traits::kPlaceable)
        .note("nodes", "worked out from the pool's width when empty: one every 4 units")
        .note("wave_max", "the pool's depth when empty")
        .note("solids", "the ground's kind when empty");
    // The probe borrows the water's block as its look: it is a tool, not part of any level.
    k.add<obj_test>("obj_test").sprite("sp_water").depth(-5).overlap("obj_water", &obj_test::touch_water);
}

} // namespace terrain
