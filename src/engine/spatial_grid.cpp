#include "engine/spatial_grid.hpp"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// floor(t), without the maths library's call for the numbers a room holds: whole numbers are
// exact in a double this far from 0, so truncating and stepping down below 0 gives the same.
double floor_of(double t) {
    if (!(t > -1e15 && t < 1e15)) return std::floor(t);
    const double whole = static_cast<double>(static_cast<long long>(t));
    return whole > t ? whole - 1 : whole;
}

long cell(double v) {
    const double c = floor_of(v / kCellSize);
    // std::clamp lets NaN through, and NaN cast to a whole number is undefined; a box with a
    // NaN edge files under cell 0, the same for insert and remove.
    if (std::isnan(c)) return 0L;
    return static_cast<long>(std::clamp(c, -1e9, 1e9));
}

// The cell of the last point before an exclusive edge `hi`: the cell of the value just below
// it, without asking the maths library for that value in the usual case.
long last_cell(double hi, double lo) {
    if (!(hi > lo)) return cell(std::nextafter(hi, lo));
    double c = floor_of(hi / kCellSize);
    if (c * kCellSize == hi) c -= 1; // on a cell line: the box ends in the cell before it
    return static_cast<long>(std::clamp(c, -1e9, 1e9));
}

} // namespace

SpatialGrid::Span SpatialGrid::span(const Box& b) {
    // Right and bottom are exclusive; a box touching a cell line does not reach into the next.
    return {cell(b.left), cell(b.top), last_cell(b.right, b.left), last_cell(b.bottom, b.top)};
}

GridCells SpatialGrid::move(Instance* inst, const GridCells& was, const Box& now) {
    // Most moves stay within the cells the instance already stands in.
    const Span s = span(now);
    if (s == was) return s;
    remove(inst, was);
    return insert(inst, now);
}

namespace {

void drop(std::vector<Instance*>& v, Instance* inst) {
    auto it = std::find(v.begin(), v.end(), inst);
    if (it != v.end()) {
        *it = v.back();
        v.pop_back();
    }
}

} // namespace

SpatialGrid::List& SpatialGrid::make_list_at(long cx, long cy) {
    if (cx >= 0 && cy >= 0 && cx < kDenseCells && cy < kDenseCells) {
        const auto row = static_cast<std::size_t>(cy), col = static_cast<std::size_t>(cx);
        if (row >= rows_.size()) rows_.resize(row + 1);
        if (col >= rows_[row].size()) rows_[row].resize(col + 1);
        return rows_[row][col];
    }
    return cells_[key(cx, cy)];
}

void SpatialGrid::drop_from(long cx, long cy, Instance* inst) {
    if (cx >= 0 && cy >= 0 && cx < kDenseCells && cy < kDenseCells) {
        if (List* list = list_at(cx, cy)) drop(*list, inst);
        return;
    }
    auto it = cells_.find(key(cx, cy));
    if (it == cells_.end()) return;
    drop(it->second, inst);
    if (it->second.empty()) cells_.erase(it);
}

GridCells SpatialGrid::insert(Instance* inst, const Box& box) {
    const Span s = span(box);
    if (oversized(s)) {
        oversized_.push_back(inst);
        return s;
    }
    for (long cy = s.y0; cy <= s.y1; ++cy)
        for (long cx = s.x0; cx <= s.x1; ++cx) make_list_at(cx, cy).push_back(inst);
    return s;
}

void SpatialGrid::remove(Instance* inst, const GridCells& s) {
    if (oversized(s)) {
        drop(oversized_, inst);
        return;
    }
    for (long cy = s.y0; cy <= s.y1; ++cy)
        for (long cx = s.x0; cx <= s.x1; ++cx) drop_from(cx, cy, inst);
}

void SpatialGrid::clear() {
    rows_.clear();
    cells_.clear();
    oversized_.clear();
}

} // namespace eng
