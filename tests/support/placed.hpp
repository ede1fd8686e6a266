// Pieces laid out in code, as a room's map would place them.
#pragma once

#include <string>
#include <utility>

#include "engine/room.hpp"

namespace testing_support {

inline eng::PlacedInstance placed(std::string kind, double x, double y, double xscale = 1, double yscale = 1) {
    eng::PlacedInstance p;
    p.kind = std::move(kind);
    p.x = x;
    p.y = y;
    p.xscale = xscale;
    p.yscale = yscale;
    p.source = "test room: " + p.kind; // what a bad placement's error names
    return p;
}

// `p` with one number among its properties, as a map sets a piece's own field.
inline eng::PlacedInstance with(eng::PlacedInstance p, std::string field, double value) {
    eng::PropertyValue v;
    v.number = value;
    p.properties.emplace_back(std::move(field), v);
    return p;
}

} // namespace testing_support
