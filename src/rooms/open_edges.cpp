/*
 * Finds where the box could get out by flooding a coarse grid. Each placed rock is filled into a
 * CellGrid, then the free cells joined to the first box's start are gathered, and those lying in
 * the outer columns and the bottom row are put into words. The rock must all be in before the
 * search starts. The top edge is not looked at. When the rock or box kind, a usable ground sprite
 * or a placed box is lacking, the answer is empty, the same as for a closed room.
 */
#include "rooms/open_edges.hpp"

#include <cmath>
#include <deque>
#include <vector>

namespace rooms {

namespace {

constexpr const char* kRock = "obj_ground_collision";

// The room cut into cells, each either rock or free.
class CellGrid {
public:
    // Sizes round up, so a strip narrower than a cell still gets one: a room 100 wide with cells
    // of 32 has 4 columns. rock_ is sized from cols_ and rows_, so it must stay declared after
    // them.
    CellGrid(const eng::RoomDef& room, double cell)
        : cell_(cell), cols_(std::max(1, static_cast<int>(std::ceil(room.width / cell)))),
          rows_(std::max(1, static_cast<int>(std::ceil(room.height / cell)))),
          rock_(static_cast<std::size_t>(cols_ * rows_), false) {}

    // Every cell whose middle lies inside the rectangle becomes rock.
    void fill(double left, double top, double right, double bottom) {
        // With cells of 32, a span from 20 to 60 takes only cell 1, whose middle is 48; the
        // middles 16 and 80 lie outside.
        for (int r = first(top); r < rows_ && middle(r) < bottom; ++r)
            for (int c = first(left); c < cols_ && middle(c) < right; ++c) rock_[index(c, r)] = true;
    }
    // Every free cell joined to (x, y) by free cells, side by side.
    std::vector<bool> reach_from(double x, double y) const {
        std::vector<bool> seen(rock_.size(), false);
        // floor, not a plain cast, puts x = -5 in cell -1, outside the room, where a cast would
        // give cell 0.
        const int c0 = static_cast<int>(std::floor(x / cell_)), r0 = static_cast<int>(std::floor(y / cell_));
        if (!inside(c0, r0) || rock_[index(c0, r0)]) return seen;
        std::deque<std::pair<int, int>> todo{{c0, r0}};
        // Cells are marked when queued, not when taken out, so none is queued twice.
        seen[index(c0, r0)] = true;
        while (!todo.empty()) {
            const auto [c, r] = todo.front();
            todo.pop_front();
            // No diagonal steps: two rocks touching at a corner close the way between them.
            for (const auto& [dc, dr] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
                const int nc = c + dc, nr = r + dr;
                if (!inside(nc, nr) || rock_[index(nc, nr)] || seen[index(nc, nr)]) continue;
                seen[index(nc, nr)] = true;
                todo.emplace_back(nc, nr);
            }
        }
        return seen;
    }
    int cols() const { return cols_; }
    int rows() const { return rows_; }
    double cell() const { return cell_; }
    std::size_t index(int c, int r) const { return static_cast<std::size_t>(r * cols_ + c); }

private:
    // The first cell whose middle lies past the edge, never below 0 so that rock starting outside
    // the room stays within the grid.
    int first(double edge) const { return std::max(0, static_cast<int>(std::floor(edge / cell_ - 0.5)) + 1); }
    double middle(int i) const { return (i + 0.5) * cell_; }
    bool inside(int c, int r) const { return c >= 0 && r >= 0 && c < cols_ && r < rows_; }

    double cell_;
    int cols_, rows_;
    std::vector<bool> rock_;
};

// The runs of cells along one edge that are reached, as "NAME from AXIS A to B".
std::string runs(const std::vector<bool>& reached, int count, double cell, const char* name, const char* axis) {
    std::string out;
    for (int i = 0; i < count;) {
        if (!reached[static_cast<std::size_t>(i)]) {
            ++i;
            continue;
        }
        // j ends one past the run, so the far edge is counted in: cells 0 to 2 of size 32 read "0
        // to 96".
        int j = i;
        while (j < count && reached[static_cast<std::size_t>(j)]) ++j;
        out += (out.empty() ? "" : "; ") + std::string(name) + " from " + axis + " " + std::to_string(static_cast<int>(i * cell)) +
               " to " + std::to_string(static_cast<int>(j * cell));
        i = j;
    }
    return out;
}

} // namespace

std::string open_edges(const eng::RoomDef& room, const eng::KindRegistry& kinds, const plat::Manifest& assets) {
    const eng::KindId rock = kinds.find(kRock);
    const eng::KindId box = kinds.find("obj_box");
    if (rock == eng::kNoKind || box == eng::kNoKind) return {};
    const int sprite = assets.sprite(kinds.def(rock).sprite);
    if (sprite < 0) return {};
    const plat::SpriteInfo& s = assets.sprites()[static_cast<std::size_t>(sprite)];
    if (s.width <= 0 || s.height <= 0) return {};
    // Cells are square, as wide as the ground sprite; its height only sizes the rock rectangles.
    CellGrid grid(room, s.width);
    const eng::PlacedInstance* start = nullptr;
    for (const eng::PlacedInstance& p : room.instances) {
        const eng::KindId k = kinds.find(p.kind);
        // Only the first box in the list counts.
        if (k == box && !start) start = &p;
        if (k != rock) continue;
        const double w = s.width * p.xscale, h = s.height * p.yscale;
        // The origin scales with the sprite. A negative scale mirrors it, so the min and max below
        // put the edges in order: width 32, origin 0, scale -2 at x 100 covers 36 to 100.
        const double left = p.x - s.xorigin * p.xscale, top = p.y - s.yorigin * p.yscale;
        grid.fill(std::min(left, left + w), std::min(top, top + h), std::max(left, left + w), std::max(top, top + h));
    }
    if (!start) return {};
    const std::vector<bool> seen = grid.reach_from(start->x, start->y);
    std::vector<bool> left(static_cast<std::size_t>(grid.rows())), right(left.size()), floor(static_cast<std::size_t>(grid.cols()));
    for (int r = 0; r < grid.rows(); ++r) {
        left[static_cast<std::size_t>(r)] = seen[grid.index(0, r)];
        right[static_cast<std::size_t>(r)] = seen[grid.index(grid.cols() - 1, r)];
    }
    // A reached bottom corner cell counts for both its side and the floor.
    for (int c = 0; c < grid.cols(); ++c) floor[static_cast<std::size_t>(c)] = seen[grid.index(c, grid.rows() - 1)];
    std::string out;
    for (const std::string& part : {runs(left, grid.rows(), grid.cell(), "the left side", "y"),
                                    runs(right, grid.rows(), grid.cell(), "the right side", "y"),
                                    runs(floor, grid.cols(), grid.cell(), "the floor", "x")})
        if (!part.empty()) out += (out.empty() ? "" : "; ") + part;
    return out;
}

} // namespace rooms
