// A uniform grid over bounding boxes, so that a query looks only at the instances near it and
// its cost does not grow with the size of the room.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/grid_cells.hpp"

namespace eng {

inline constexpr double kCellSize = 64;
class Instance;
struct Box;

class SpatialGrid {
public:
    static constexpr double kCell = kCellSize;
    // A box spanning more cells than this goes to a short list that every query scans.
    static constexpr long kMaxCells = 256;

    // Files the instance under the box's cells, and gives them.
    GridCells insert(Instance* inst, const Box& box);
    // Takes it out of the cells insert or move gave.
    void remove(Instance* inst, const GridCells& was);
    // The instance filed under `was` now has the box `now`; gives its cells.
    GridCells move(Instance* inst, const GridCells& was, const Box& now);
    void clear();
    // Calls fn for every instance whose indexed box may meet `box` (duplicates possible).
    template <class Fn>
    void visit(const Box& box, Fn fn) const;

private:
    using Span = GridCells;
    static Span span(const Box& box);
    static bool oversized(const Span& s) { return s.x1 < s.x0 || s.y1 < s.y0 || s.count() > kMaxCells; }
    static std::uint64_t key(long cx, long cy) {
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(cx)) << 32) |
               static_cast<std::uint32_t>(cy);
    }
    // The cells of a room (from 0, 0 up to kDenseCells a side) are rows of lists found by
    // their numbers; a cell beyond them (a piece outside the room) is kept by its key.
    static constexpr long kDenseCells = 1024;
    using List = std::vector<Instance*>;
    const List* list_at(long cx, long cy) const {
        if (cx >= 0 && cy >= 0 && cx < kDenseCells && cy < kDenseCells) {
            if (static_cast<std::size_t>(cy) >= rows_.size()) return nullptr;
            const std::vector<List>& row = rows_[static_cast<std::size_t>(cy)];
            return static_cast<std::size_t>(cx) < row.size() ? &row[static_cast<std::size_t>(cx)] : nullptr;
        }
        auto it = cells_.find(key(cx, cy));
        return it == cells_.end() ? nullptr : &it->second;
    }
    List* list_at(long cx, long cy) { return const_cast<List*>(std::as_const(*this).list_at(cx, cy)); }
    List& make_list_at(long cx, long cy);
    void drop_from(long cx, long cy, Instance* inst);
    std::vector<std::vector<List>> rows_;
    std::unordered_map<std::uint64_t, List> cells_;
    std::vector<Instance*> oversized_;
};

} // namespace eng

#include "engine/instance.hpp"

namespace eng {

template <class Fn>
void SpatialGrid::visit(const Box& box, Fn fn) const {
    for (Instance* i : oversized_) fn(i);
    Span s = span(box);
    if (s.count() > kMaxCells) {
        // A huge query (a whole-room rectangle): walk every cell instead of every coordinate.
        for (const auto& row : rows_)
            for (const List& list : row)
                for (Instance* i : list) fn(i);
        for (const auto& [k, list] : cells_)
            for (Instance* i : list) fn(i);
        return;
    }
    for (long cy = s.y0; cy <= s.y1; ++cy)
        for (long cx = s.x0; cx <= s.x1; ++cx)
            if (const List* list = list_at(cx, cy))
                for (Instance* i : *list) fn(i);
}

} // namespace eng
