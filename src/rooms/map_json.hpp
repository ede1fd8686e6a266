// A map's JSON as the loader takes it: nesting held to what the format needs, and values quoted
// in messages as short, flat excerpts, never as a whole tree.
#pragma once

#include <exception>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "rooms/map_bounds.hpp"

namespace rooms {

// Lists and objects inside each other. The deepest thing a map holds is a property of an object
// in a layer kMaxGroupDepth groups deep, two levels per group and seven more; the margin lets a
// group or two too many be refused as such.
inline constexpr int kMaxMapNesting = 2 * kMaxGroupDepth + 16;

// Throws std::runtime_error "NAME: PATH: ..." when `text` holds a list or object nested deeper
// than kMaxMapNesting; PATH is where it happens ("layers[0].properties[2].value"). Broken JSON is
// passed by for the parse that follows to report.
void check_nesting(std::string_view text, const std::string& name);

// A value as a message quotes it: a number, true, false or null as it is, a text cut to a few
// dozen characters, a list or an object by its size alone.
std::string excerpt(const nlohmann::json& value);

// A message of the JSON library, which may quote a whole token of the file, cut to a line.
std::string library_message(const std::exception& e);

} // namespace rooms
