// Coasting: the pieces far from everything that acts, carried on by the runtime alone.
//
// A coasting piece leaves the active list, so the stages and the drawing do not visit it; the
// runtime still moves it by its speeds and steps its image at the points of the frame where it
// would have, with the same arithmetic, and gives it its turn in the overlap stage against the
// still pieces of its stretch. In the spatial index it stands for the whole stretch it can cover
// before it wakes, so a query near that stretch looks at it, and decides on where it is now, as
// for any other piece.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/frame_steps.hpp"
#include "engine/world.hpp"

namespace eng {

namespace {

// Numbers a box may drift by through sums of many speeds, far above the rounding of a double.
constexpr double kSlack = 1;
// The margin by which a coasting piece's overlap turn comes early. Small, so that a slow piece
// does not take turns that find nothing on its way to a piece and away from it; its place, a
// sum of its speeds move by move, drifts from their product by at most a rounding a move, and it
// takes a turn at least every so many moves (drift_horizon) that the drift stays well within.
constexpr double kDueSlack = 1.0 / 64;
// A coasting piece's stretch reaches this far each way at most, so that it stays a few cells long.
constexpr double kReach = 512;
constexpr long kNever = std::numeric_limits<long>::max();

// The open interval of moves j for which lo + j * speed < hi holds, on one axis, as the bounds
// (after, before): j > after and j < before.
struct Moves {
    double after = -std::numeric_limits<double>::infinity();
    double before = std::numeric_limits<double>::infinity();
};

// The moves j for which [lo + j*s, hi + j*s) meets [c_lo, c_hi), both grown by the slack.
Moves meeting_moves(double lo, double hi, double s, double c_lo, double c_hi, double slack) {
    Moves m;
    const double a = c_lo - hi - slack; // j * s > a
    const double b = c_hi - lo + slack; // j * s < b
    if (s == 0) {
        if (!(a < 0 && 0 < b)) m.after = m.before = 0; // never
        return m;
    }
    if (s > 0) {
        m.after = a / s;
        m.before = b / s;
    } else {
        m.after = b / s;
        m.before = a / s;
    }
    return m;
}

// The moves for which the box, moved by the speeds, could meet `c` on both axes at once; none
// (after == before) when there are none from move 0 on.
Moves meeting_window(const Box& box, double h, double v, const Box& c, double slack) {
    const Moves x = meeting_moves(box.left, box.right, h, c.left, c.right, slack);
    const Moves y = meeting_moves(box.top, box.bottom, v, c.top, c.bottom, slack);
    Moves m{std::max(x.after, y.after), std::min(x.before, y.before)};
    if (!(m.after < m.before) || m.before <= 0) m.after = m.before = 0;
    return m;
}

// The last move (from 0) at which the box, moved by the speeds, could still meet `c`, if it first
// could from then on; kNever when it never could.
long last_meeting(const Box& box, double h, double v, const Box& c) {
    const Moves m = meeting_window(box, h, v, c, kSlack);
    if (!(m.after < m.before)) return kNever;
    const double last = std::ceil(m.before) - 1;
    return last > 1e15 ? kNever : static_cast<long>(std::max(0.0, last));
}

// The first move (from 0) at which the box, moved by the speeds, could meet `c`; kNever when it
// never could.
long first_meeting(const Box& box, double h, double v, const Box& c) {
    const Moves m = meeting_window(box, h, v, c, kDueSlack);
    if (!(m.after < m.before)) return kNever;
    const double first = std::max(0.0, std::floor(m.after) + 1);
    return first >= m.before || first > 1e15 ? kNever : static_cast<long>(first);
}

// A number on which sums stay exact: a multiple of 1/256 well below 2^53/256 in size. Places,
// speeds and box edges on it add without rounding all through a room, and so do their
// products by a count of moves, so where a coasting piece stands after j moves is known exactly.
bool on_grid(double v) {
    // Below 2^48 the whole part of the scaled number converts exactly.
    const double scaled = v * 256;
    return std::fabs(v) < 0x1p40 && scaled == static_cast<double>(static_cast<long long>(scaled));
}

bool on_grid(const Box& b) { return on_grid(b.left) && on_grid(b.top) && on_grid(b.right) && on_grid(b.bottom); }

// The first move from 1 on at which the box, moved by the speeds, overlaps `c`, worked out
// exactly: for a piece whose place, speeds and boxes are all on the grid (on_grid), which
// does not drift, so no margin is needed. kNever when it never would. Move 0 is left out: a
// turn due then comes after the next move all the same (the runtime moves before the overlap
// stage), and where the box stands now, its turn has been taken or is to come this frame.
long exact_first_meeting(const Box& box, double h, double v, const Box& c) {
    // On one axis the box overlaps while a < j * s < b; the moves that do form a run of whole
    // numbers. The first of them from 1 on that keeps the lower bound, or kNever.
    auto first_above = [](double a, double b, double s) -> long {
        if (s == 0) return a < 0 && 0 < b ? 1 : kNever;
        auto kept = [&](long j) {
            const double p = static_cast<double>(j) * s;
            return s > 0 ? p > a : p < b;
        };
        const double bound = (s > 0 ? a : b) / s;
        if (!(bound < 1e15)) return kNever;
        long j = bound < 1 ? 1 : static_cast<long>(bound) + 1; // at or above 1, the whole part
        // The division may round; the products are exact.
        while (j > 1 && kept(j - 1)) --j;
        while (!kept(j)) ++j;
        return j;
    };
    auto overlaps_at = [](long j, double a, double b, double s) {
        const double p = static_cast<double>(j) * s;
        return a < p && p < b;
    };
    const double ax = c.left - box.right, bx = c.right - box.left;
    const double ay = c.top - box.bottom, by = c.bottom - box.top;
    const long jx = first_above(ax, bx, h), jy = first_above(ay, by, v);
    if (jx == kNever || jy == kNever) return kNever;
    const long j = std::max(jx, jy);
    return overlaps_at(j, ax, bx, h) && overlaps_at(j, ay, by, v) ? j : kNever;
}

bool by_creation(const Instance* a, const Instance* b) { return a->serial() < b->serial(); }

// The lists of coasting pieces kept in creation order, as pieces join and leave them.
void insert_by_creation(std::vector<Instance*>& list, Instance* i) {
    list.insert(std::upper_bound(list.begin(), list.end(), i, by_creation), i);
}

void erase_by_creation(std::vector<Instance*>& list, Instance* i) {
    const auto at = std::lower_bound(list.begin(), list.end(), i, by_creation);
    if (at != list.end() && *at == i) list.erase(at);
}

// The most moves the box can make before it could leave the room (wholly outside it is where
// the runtime tells a piece it left).
long moves_inside(const Box& box, double h, double v, double width, double height) {
    double most = std::numeric_limits<double>::infinity();
    auto limit = [&](double speed, double near_edge_gap, double far_edge_gap) {
        if (speed > 0) most = std::min(most, (near_edge_gap - kSlack) / speed);
        if (speed < 0) most = std::min(most, (far_edge_gap - kSlack) / -speed);
    };
    limit(h, width - box.left, box.right);
    limit(v, height - box.top, box.bottom);
    const double reach = kReach / std::max(std::fabs(h), std::fabs(v));
    most = std::min(most, reach);
    return most < 1 ? 0 : static_cast<long>(most);
}

// The most moves over which a piece moving within the stretch drifts by less than a quarter of
// kDueSlack from the product of its speeds: a move rounds its place by at most half a unit in
// the last place of the largest number it reaches, and its box adds one more rounding.
long drift_horizon(const Box& stretch, const Box& shape) {
    const double largest = std::max({std::fabs(stretch.left), std::fabs(stretch.top), std::fabs(stretch.right),
                                     std::fabs(stretch.bottom)}) +
                           std::max({std::fabs(shape.left), std::fabs(shape.top), std::fabs(shape.right),
                                     std::fabs(shape.bottom)}) + 1;
    const double most = kDueSlack / 4 / (largest * std::numeric_limits<double>::epsilon()) - 2;
    return most < 1 ? 1 : most > 1e15 ? kNever : static_cast<long>(most);
}

// The places (x, y) at which a box of that shape lies within the stretch. Rounding keeps the
// order of sums, so once the box at a bound lies within, so does the box at any place inside it.
Box places_within(const Box& stretch, const Box& shape) {
    Box p{stretch.left - shape.left, stretch.top - shape.top, stretch.right - shape.right, stretch.bottom - shape.bottom};
    constexpr double kUp = std::numeric_limits<double>::infinity();
    while (shape.left + p.left < stretch.left) p.left = std::nextafter(p.left, kUp);
    while (shape.top + p.top < stretch.top) p.top = std::nextafter(p.top, kUp);
    while (shape.right + p.right > stretch.right) p.right = std::nextafter(p.right, -kUp);
    while (shape.bottom + p.bottom > stretch.bottom) p.bottom = std::nextafter(p.bottom, -kUp);
    return p;
}

bool boxes_overlap(const Box& a, const Box& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool finite(const Box& b) {
    return std::isfinite(b.left) && std::isfinite(b.top) && std::isfinite(b.right) && std::isfinite(b.bottom);
}

} // namespace

bool World::coast(Instance& inst) {
    if (inst.coast_.on) return true;
    if (!coasting_on_ || !inst.alive_ || !inst.active_ || inst.outside_ || !inst.quiet_alone()) return false;
    if (frame_steps::runs_timer(inst)) return false;
    if ((inst.handlers_ & handler::kAnimationEnd) && frame_steps::animates(inst)) return false;
    const double h = inst.hspeed, v = inst.vspeed;
    if (!std::isfinite(h) || !std::isfinite(v) || !std::isfinite(inst.x) || !std::isfinite(inst.y)) return false;
    // Filed where it stands first: moved since, it may stand in the way of coasting pieces.
    reindex(inst);
    const Box box = bbox_of(inst, inst.x, inst.y);
    if (!finite(box) || box.right <= 0 || box.left >= room_width() || box.bottom <= 0 || box.top >= room_height())
        return false;
    const bool moving = h != 0 || v != 0;
    // Moves ahead (by the speeds) and back (against them) the stretch may take in.
    long ahead = moving ? moves_inside(box, h, v, room_width(), room_height()) : 0;
    long back = moving ? moves_inside(box, -h, -v, room_width(), room_height()) : 0;
    auto stretch_of = [&](long behind, long before) {
        const double bx = -h * static_cast<double>(behind), by = -v * static_cast<double>(behind);
        const double fx = h * static_cast<double>(before), fy = v * static_cast<double>(before);
        return Box{std::min({box.left, box.left + bx, box.left + fx}) - kSlack,
                   std::min({box.top, box.top + by, box.top + fy}) - kSlack,
                   std::max({box.right, box.right + bx, box.right + fx}) + kSlack,
                   std::max({box.bottom, box.bottom + by, box.bottom + fy}) + kSlack};
    };

    // The pieces its overlap handlers look for within reach. The stretch ends, ahead and back,
    // where it would have passed the first of them (a piece that turns it stays within): while
    // it is inside, these are all it can meet. One made or moved later wakes it.
    std::vector<Instance*> near;
    std::vector<Box> near_boxes; // theirs, worked out once: they stay put
    const auto& overlaps = registry_.def(inst.kind_).all_overlaps;
    if (!overlaps.empty()) {
        const std::vector<bool>& looked_for = kinds_looked_for(inst.kind_);
        bool refused = false;
        ++query_stamp_;
        grid_.visit(stretch_of(back, ahead), [&](Instance* c) {
            if (refused || c->query_stamp_ == query_stamp_) return;
            c->query_stamp_ = query_stamp_;
            if (c == &inst || !c->alive_ || !looked_for[static_cast<std::size_t>(c->kind_)]) return;
            // What it looks for must stay put, or the stretch cannot be known.
            if (c->handlers_ != 0 || c->hspeed != 0 || c->vspeed != 0) {
                refused = true;
                return;
            }
            near.push_back(c);
        });
        if (refused) return false;
        std::sort(near.begin(), near.end(), by_creation);
        for (Instance* c : near) near_boxes.push_back(bbox_of(*c, c->x, c->y));
        if (moving)
            for (const Box& cb : near_boxes) {
                ahead = std::min(ahead, last_meeting(box, h, v, cb));
                back = std::min(back, last_meeting(box, -h, -v, cb));
            }
    }
    // One that does not move stands for just its box, so waking it changes nothing in the index.
    const Box stretch = moving ? stretch_of(back, ahead) : box;
    // Only the ones that can be met inside the stretch.
    std::size_t kept = 0;
    for (std::size_t k = 0; k < near.size(); ++k)
        if (boxes_overlap(near_boxes[k], stretch)) {
            near[kept] = near[k];
            near_boxes[kept++] = near_boxes[k];
        }
    near.resize(kept);
    near_boxes.resize(kept);

    Instance::Coast& c = inst.coast_;
    c.on = true;
    // One moved since its frame began (between frames, say) still needs its previous place set.
    // Adding a zero speed leaves a place as it is, unless the place is zero (-0 + 0 is +0): such
    // a one is moved too.
    c.moves = moving || inst.xprevious != inst.x || inst.yprevious != inst.y || inst.x == 0 || inst.y == 0;
    // A sprite of one image shown at 0 and stepped by whole images always comes back to 0.
    c.animates = frame_steps::animates(inst);
    c.turns = !overlaps.empty();
    c.x = inst.x;
    c.y = inst.y;
    c.image_speed = inst.image_speed;
    c.sprite = inst.sprite_index;
    c.mask = inst.mask_index;
    c.frames = inst.frames();
    c.xscale = inst.image_xscale;
    c.yscale = inst.image_yscale;
    c.angle = inst.image_angle;
    c.shape = bbox_of(inst, 0, 0);
    c.places = places_within(stretch, c.shape);
    c.horizon = moving ? drift_horizon(stretch, c.shape) : kNever;
    c.near = std::move(near);
    c.near_boxes = std::move(near_boxes);
    c.exact = on_grid(c.shape) &&
              std::all_of(c.near_boxes.begin(), c.near_boxes.end(), [](const Box& b) { return on_grid(b); });
    reckon_due(inst);

    // Filed under the whole stretch: queries find it anywhere along it.
    inst.indexed_cells_ = inst.in_index_ ? grid_.move(&inst, inst.indexed_cells_, stretch) : grid_.insert(&inst, stretch);
    inst.indexed_ = stretch;
    inst.in_index_ = true;
    inst.indexed_x_ = std::numeric_limits<double>::quiet_NaN(); // never taken for where it stands

    std::vector<Instance*>& list = c.moves ? coasting_moving_ : coasting_unmoved_;
    c.slot = list.size();
    list.push_back(&inst);
    if (c.animates) {
        c.image_slot = coasting_animating_.size();
        coasting_animating_.push_back(&inst);
    }
    if (c.turns) insert_by_creation(coast_overlapping_, &inst);
    watch_for(inst, 1);
    note_runs(inst);
    active_dirty_ = true;
    return true;
}

bool World::keeps_its_shape(const Instance& i) {
    const Instance::Coast& c = i.coast_;
    return i.image_speed == c.image_speed && i.sprite_index == c.sprite && i.mask_index == c.mask &&
           i.image_xscale == c.xscale && i.image_yscale == c.yscale && i.image_angle == c.angle &&
           !frame_steps::runs_timer(i) && i.quiet_alone();
}

bool World::as_set_going(const Instance& i) { return i.x == i.coast_.x && i.y == i.coast_.y && keeps_its_shape(i); }

Box World::coasting_box(const Instance& i) {
    const Box& s = i.coast_.shape;
    return {s.left + i.x, s.top + i.y, s.right + i.x, s.bottom + i.y};
}

bool World::within_stretch(const Instance::Coast& c, double x, double y) {
    return x >= c.places.left && x <= c.places.right && y >= c.places.top && y <= c.places.bottom;
}

bool World::still_coasts_after_handler(Instance& i) {
    Instance::Coast& c = i.coast_;
    if (!within_stretch(c, i.x, i.y) || !keeps_its_shape(i)) return false;
    c.x = i.x;
    c.y = i.y;
    // A handler may have turned it.
    reckon_due(i);
    return true;
}

void World::reckon_due(Instance& i) {
    Instance::Coast& c = i.coast_;
    const Box box = coasting_box(i);
    long first = c.horizon;
    // Where nothing rounds, the turn comes exactly when the boxes first overlap; otherwise a
    // little early, by the margin that covers rounding.
    if (c.exact && on_grid(i.x) && on_grid(i.y) && on_grid(i.hspeed) && on_grid(i.vspeed))
        for (const Box& b : c.near_boxes) first = std::min(first, exact_first_meeting(box, i.hspeed, i.vspeed, b));
    else
        for (const Box& b : c.near_boxes) first = std::min(first, first_meeting(box, i.hspeed, i.vspeed, b));
    // Counted from where it stands now, the moves made so far included: never later than the
    // first turn that could find something.
    c.due = first == kNever ? kNever : coast_moves_made_ + first;
    if (c.turns && !c.soon && c.due <= soon_until_) {
        c.soon = true;
        insert_by_creation(coast_soon_, &i);
    }
}

void World::gather_due_turns_of_some() {
    // How many moves ahead the list of pieces whose turn may come reaches when it is made afresh.
    constexpr long kSoon = 16;
    if (coast_moves_made_ > soon_until_) {
        soon_until_ = coast_moves_made_ + kSoon;
        for (Instance* i : coast_soon_) i->coast_.soon = false;
        coast_soon_.clear();
        for (Instance* i : coast_overlapping_)
            if (i->coast_.due <= soon_until_) {
                i->coast_.soon = true;
                coast_soon_.push_back(i);
            }
    }
    coast_snapshot_.clear();
    for (Instance* i : coast_soon_)
        if (i->coast_.due <= coast_moves_made_) coast_snapshot_.push_back(i);
}

void World::wake(Instance& inst) {
    if (!inst.coast_.on) return;
    if (inst.coast_.turns) {
        erase_by_creation(coast_overlapping_, &inst);
        // Woken during the overlap stage, after its turn would have come (it was not due then),
        // it still takes it, as a running piece would.
        if (overlaps_running_ && inst.serial_ > overlap_turn_serial_) {
            const auto from = coast_snapshot_.begin() + static_cast<std::ptrdiff_t>(coast_turn_);
            const auto in = std::lower_bound(from, coast_snapshot_.end(), &inst, by_creation);
            if (in == coast_snapshot_.end() || *in != &inst) coast_snapshot_.insert(in, &inst);
        }
    }
    if (inst.coast_.soon) {
        erase_by_creation(coast_soon_, &inst);
        inst.coast_.soon = false;
    }
    inst.coast_.on = false;
    inst.coast_.near.clear();
    inst.coast_.near_boxes.clear();
    // The last one takes its place: the order of a list means nothing.
    std::vector<Instance*>& list = inst.coast_.moves ? coasting_moving_ : coasting_unmoved_;
    Instance* last = list.back();
    list[inst.coast_.slot] = last;
    last->coast_.slot = inst.coast_.slot;
    list.pop_back();
    if (inst.coast_.animates) {
        Instance* last_animated = coasting_animating_.back();
        coasting_animating_[inst.coast_.image_slot] = last_animated;
        last_animated->coast_.image_slot = inst.coast_.image_slot;
        coasting_animating_.pop_back();
    }
    watch_for(inst, -1);
    note_runs(inst);
    active_dirty_ = true;
    // Filed again where it stands (the NaN above keeps reindex from taking the old entry).
    reindex(inst);
}

void World::wake_all() {
    if (waking_all_) return;
    waking_all_ = true;
    for (std::vector<Instance*>* list : {&coasting_moving_, &coasting_unmoved_})
        while (!list->empty()) wake(*list->back());
    waking_all_ = false;
}

void World::set_coasting(bool on) {
    coasting_on_ = on;
    if (!on) wake_all();
}

const std::vector<bool>& World::kinds_looked_for(KindId kind) {
    if (looks_for_.size() < registry_.size()) looks_for_.resize(registry_.size());
    std::vector<bool>& mask = looks_for_[static_cast<std::size_t>(kind)];
    if (mask.size() != registry_.size()) {
        mask.assign(registry_.size(), false);
        each_kind_looked_for(kind, [&](KindId k) { mask[static_cast<std::size_t>(k)] = true; });
    }
    return mask;
}

void World::watch_for(const Instance& inst, int delta) {
    if (watched_.size() < registry_.size()) watched_.resize(registry_.size(), 0);
    each_kind_looked_for(inst.kind_, [&](KindId k) { watched_[static_cast<std::size_t>(k)] += delta; });
}

void World::coast_outside(double left, double top, double width, double height, KindId kind) {
    if (kind < 0 || static_cast<std::size_t>(kind) >= registry_.size()) return;
    const Box area{left, top, left + width, top + height};
    for (KindId k : registry_.def(kind).descendants) {
        if (static_cast<std::size_t>(k) >= by_kind_.size()) continue;
        for (Instance* i : by_kind_[static_cast<std::size_t>(k)]) {
            if (!i->alive_ || !i->active_) continue;
            const Instance::Coast& c = i->coast_;
            if (c.on) {
                // Its box is its shape where it stands, unless it was changed from outside,
                // which as_set_going tells.
                if (!as_set_going(*i) || boxes_overlap(coasting_box(*i), area)) wake(*i);
            } else if (!boxes_overlap(bbox_of(*i, i->x, i->y), area)) {
                coast(*i);
            }
        }
    }
}

void World::coast_frame_start() {
    for (std::size_t k = 0; k < coasting_moving_.size();) {
        Instance& i = *coasting_moving_[k];
        // Moved from outside since the runtime left it: run in full from where it stands.
        if (i.x != i.coast_.x || i.y != i.coast_.y) {
            wake(i); // out of the list: another one is now at k (or every one woke)
            continue;
        }
        i.xprevious = i.x;
        i.yprevious = i.y;
        ++k;
    }
}

void World::coast_moves() {
    ++coast_moves_made_;
    for (std::size_t k = 0; k < coasting_moving_.size();) {
        Instance& i = *coasting_moving_[k];
        const double x = i.x + i.hspeed, y = i.y + i.vspeed;
        // About to leave its stretch (going on past a marker, or sped up): woken where it stands,
        // it is moved with the running pieces, right after.
        if (!within_stretch(i.coast_, x, y)) {
            wake(i);
            continue;
        }
        i.x = i.coast_.x = x;
        i.y = i.coast_.y = y;
        ++k;
    }
}

void World::coasting_meets(const Instance& a, std::vector<Instance*>& met) const {
    met.clear();
    const Instance::Coast& c = a.coast_;
    const Box box = coasting_box(a);
    for (std::size_t k = 0; k < c.near.size(); ++k) {
        Instance* o = c.near[k];
        // The boxes first: the pieces near it stay put, so theirs were worked out once.
        if (boxes_overlap(box, c.near_boxes[k]) && o->alive_ && o->active_ && shapes_meet(a, a.x, a.y, *o))
            met.push_back(o);
    }
}

void World::coast_images() {
    for (Instance* p : coasting_animating_) {
        Instance& i = *p;
        if (i.sprite_index >= 0 && i.image_speed != 0) frame_steps::step_image(i, i.coast_.frames);
    }
}

} // namespace eng
