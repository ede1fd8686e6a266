// The completion screen's record lines: this try's time and deaths, and a mark for a new best.
#pragma once

#include "engine/world.hpp"

namespace progression {

// Written between the large words and the banner, for the level the screen is about.
void draw_finish_record(eng::World& w, int level, double alpha);

} // namespace progression
