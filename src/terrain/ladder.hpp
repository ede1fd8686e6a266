// Ladders: the box climbs while it holds the ladder key over any kind under par_ladder.
#pragma once

#include "engine/instance.hpp"

namespace terrain {

struct par_ladder : eng::Instance {};

// A ladder placed as a column; scaled taller it repeats its rungs.
struct obj_ladder : par_ladder {
    void on_draw() override;
};

} // namespace terrain
