// The cells of the spatial grid a box is filed under, kept with the instance so that moving it
// works out only the cells of where it goes.
#pragma once

namespace eng {

struct GridCells {
    long x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    long count() const { return (x1 - x0 + 1) * (y1 - y0 + 1); }
    friend bool operator==(const GridCells&, const GridCells&) = default;
};

} // namespace eng
