// The records as the screens write them: a try's time and deaths, a level's best time.
#pragma once

#include <string>

#include "engine/world.hpp"
#include "ui/texts.hpp"

namespace ui {

// "TIME 0:19.73   DEATHS 2"
std::string run_line(const Texts& t, long frames, int deaths);
// "TIME 0:19.73"
std::string time_line(const Texts& t, long frames);

// The font every record line is written in, in every language: small, with every accent.
inline constexpr const char* kRecordFont = "fnt_d3_xsmall";
// The ink of a record the player set: the best times and the new-best mark.
inline constexpr plat::Color kRecordInk{0xFF, 0xD8, 0x4A};
// A record line centred at (x, y): white over a black copy one unit lower, as the level names are.
void write_record(eng::World& w, double x, double y, std::string_view text, double alpha,
                  plat::Color color = plat::kWhite);

} // namespace ui
