// Coasting: the pieces far from everything that acts, carried on by the runtime alone.
//
// A coasting piece leaves the active list, so the stages, the overlap search and the drawing do
// not visit it; the runtime still moves it by its speeds and steps its image at the points of
// the frame where it would have, with the same arithmetic. In the spatial index it stands for
// the whole stretch it can cover before it wakes, so a query near that stretch looks at it, and
// decides on where it is now, as for any other piece.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/frame_steps.hpp"
#include "engine/world.hpp"

namespace eng {

namespace {

// Numbers a box may drift by through sums of many speeds, far above the rounding of a double.
constexpr double kSlack = 1;
// A coasting piece goes this far at most before it wakes and is looked at again, so its stretch
// in the index stays a few cells long.
constexpr double kReach = 512;
// The frames a resting piece waits before it first tries to coast again, and the most it waits
// between two tries: a try costs about as much as a few frames run in full.
constexpr long kFirstWait = 4;
constexpr long kLongestWait = 32;
// A piece that does not move may coast for good.
constexpr long kForGood = std::numeric_limits<long>::max();

// The open interval of moves j for which lo + j * speed < hi holds, on one axis, as the bounds
// (after, before): j > after and j < before.
struct Moves {
    double after = -std::numeric_limits<double>::infinity();
    double before = std::numeric_limits<double>::infinity();
};

// The moves j for which [lo + j*s, hi + j*s) meets [c_lo, c_hi), both grown by the slack.
Moves meeting_moves(double lo, double hi, double s, double c_lo, double c_hi) {
    Moves m;
    const double a = c_lo - hi - kSlack; // j * s > a
    const double b = c_hi - lo + kSlack; // j * s < b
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

// The first move (from 1) at which the box, moved by the speeds, could meet `c`; kForGood when
// it never could.
long first_meeting(const Box& box, double h, double v, const Box& c) {
    const Moves x = meeting_moves(box.left, box.right, h, c.left, c.right);
    const Moves y = meeting_moves(box.top, box.bottom, v, c.top, c.bottom);
    const double after = std::max(x.after, y.after), before = std::min(x.before, y.before);
    if (!(after < before) || before <= 1) return kForGood;
    const double first = std::max(1.0, std::floor(after) + 1);
    if (!(first < before)) return kForGood;
    return first > 1e15 ? kForGood : static_cast<long>(first);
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
    long moves = moving ? moves_inside(box, h, v, room_width(), room_height()) : kForGood;
    if (moves < 1) return false;
    auto stretch_of = [&](long n) {
        const double dx = moving ? h * static_cast<double>(n) : 0, dy = moving ? v * static_cast<double>(n) : 0;
        return Box{std::min(box.left, box.left + dx) - kSlack, std::min(box.top, box.top + dy) - kSlack,
                   std::max(box.right, box.right + dx) + kSlack, std::max(box.bottom, box.bottom + dy) + kSlack};
    };

    // Until the first move that could bring it onto a piece its overlap handlers look for. One
    // beyond the stretch, or one that comes into it later, wakes it when it is made or moved.
    const auto& overlaps = registry_.def(inst.kind_).all_overlaps;
    if (!overlaps.empty()) {
        const std::vector<bool>& looked_for = kinds_looked_for(inst.kind_);
        bool refused = false;
        ++query_stamp_;
        grid_.visit(stretch_of(moves), [&](Instance* c) {
            if (refused || c->query_stamp_ == query_stamp_) return;
            c->query_stamp_ = query_stamp_;
            if (c == &inst || !c->alive_) return;
            if (!looked_for[static_cast<std::size_t>(c->kind_)]) return;
            // What it looks for must stay put, or the stretch ahead cannot be known.
            if (c->handlers_ != 0 || c->hspeed != 0 || c->vspeed != 0) {
                refused = true;
                return;
            }
            moves = std::min(moves, first_meeting(box, moving ? h : 0, moving ? v : 0, bbox_of(*c, c->x, c->y)) - 1);
            refused = moves < 1;
        });
        if (refused) return false;
    }

    Instance::Coast& c = inst.coast_;
    c.on = true;
    // One moved since its frame began (between frames, say) still needs its previous place set.
    c.busy = moving || frame_steps::animates(inst) || inst.xprevious != inst.x || inst.yprevious != inst.y;
    c.moves_left = moves;
    c.x = inst.x;
    c.y = inst.y;
    c.hspeed = h;
    c.vspeed = v;
    c.image_speed = inst.image_speed;
    c.sprite = inst.sprite_index;
    c.mask = inst.mask_index;
    c.frames = inst.frames();
    c.xscale = inst.image_xscale;
    c.yscale = inst.image_yscale;
    c.angle = inst.image_angle;

    // Filed under the whole stretch it may cover: queries find it anywhere along it.
    const Box stretch = moving ? stretch_of(moves) : box;
    inst.indexed_cells_ = inst.in_index_ ? grid_.move(&inst, inst.indexed_cells_, stretch) : grid_.insert(&inst, stretch);
    inst.indexed_ = stretch;
    inst.in_index_ = true;
    inst.indexed_x_ = std::numeric_limits<double>::quiet_NaN(); // never taken for where it stands

    std::vector<Instance*>& list = c.busy ? coasting_busy_ : coasting_still_;
    c.slot = list.size();
    list.push_back(&inst);
    watch_for(inst, 1);
    active_dirty_ = true;
    return true;
}

bool World::as_set_going(const Instance& i) {
    const Instance::Coast& c = i.coast_;
    return i.x == c.x && i.y == c.y && i.hspeed == c.hspeed && i.vspeed == c.vspeed && i.image_speed == c.image_speed &&
           i.sprite_index == c.sprite && i.mask_index == c.mask && i.image_xscale == c.xscale &&
           i.image_yscale == c.yscale && i.image_angle == c.angle && !frame_steps::runs_timer(i) && i.quiet_alone();
}

void World::wake(Instance& inst) {
    if (!inst.coast_.on) return;
    inst.coast_.on = false;
    // The last one takes its place: the order of the list means nothing.
    std::vector<Instance*>& list = inst.coast_.busy ? coasting_busy_ : coasting_still_;
    Instance* last = list.back();
    list[inst.coast_.slot] = last;
    last->coast_.slot = inst.coast_.slot;
    list.pop_back();
    watch_for(inst, -1);
    active_dirty_ = true;
    // Filed again where it stands (the NaN above keeps reindex from taking the old entry).
    reindex(inst);
}

void World::wake_all() {
    if (waking_all_) return;
    waking_all_ = true;
    for (std::vector<Instance*>* list : {&coasting_busy_, &coasting_still_})
        while (!list->empty()) wake(*list->back());
    waking_all_ = false;
}

void World::set_coasting(bool on) {
    coasting_on_ = on;
    if (on) return;
    wake_all();
    for (Instance* i : resting_) i->coast_.resting = false;
    resting_.clear();
}

const std::vector<bool>& World::kinds_looked_for(KindId kind) {
    if (looks_for_.size() < registry_.size()) looks_for_.resize(registry_.size());
    std::vector<bool>& mask = looks_for_[static_cast<std::size_t>(kind)];
    if (mask.size() != registry_.size()) {
        mask.assign(registry_.size(), false);
        for (const OverlapDef* o : registry_.def(kind).all_overlaps)
            if (o->other >= 0)
                for (KindId k : registry_.def(o->other).descendants) mask[static_cast<std::size_t>(k)] = true;
    }
    return mask;
}

void World::watch_for(const Instance& inst, int delta) {
    if (watched_.size() < registry_.size()) watched_.resize(registry_.size(), 0);
    for (const OverlapDef* o : registry_.def(inst.kind_).all_overlaps)
        if (o->other >= 0)
            for (KindId k : registry_.def(o->other).descendants) watched_[static_cast<std::size_t>(k)] += delta;
}

void World::coast_outside(double left, double top, double width, double height, KindId kind) {
    if (kind < 0 || static_cast<std::size_t>(kind) >= registry_.size()) return;
    const Box area{left, top, left + width, top + height};
    for (KindId k : registry_.def(kind).descendants) {
        if (static_cast<std::size_t>(k) >= by_kind_.size()) continue;
        for (Instance* i : by_kind_[static_cast<std::size_t>(k)]) {
            if (!i->alive_ || !i->active_) continue;
            const Box b = bbox_of(*i, i->x, i->y);
            const bool near = b.left < area.right && area.left < b.right && b.top < area.bottom && area.top < b.bottom;
            if (near || (i->coast_.on && !as_set_going(*i))) {
                i->coast_.resting = false;
                wake(*i);
            } else if (!i->coast_.resting && coast(*i)) {
                i->coast_.away = area; // a resting one is tried by the frame, not here
            }
        }
    }
}

void World::coast_frame_start() {
    for (std::size_t k = 0; k < coasting_busy_.size();) {
        Instance& i = *coasting_busy_[k];
        const Instance::Coast& c = i.coast_;
        if (c.moves_left <= 0 || i.x != c.x || i.y != c.y || i.hspeed != c.hspeed || i.vspeed != c.vspeed) {
            if (c.moves_left <= 0 && !c.away.empty() && !i.coast_.resting) {
                i.coast_.resting = true;
                i.coast_.wait = kFirstWait;
                i.coast_.retry_at = frame_ + i.coast_.wait;
                resting_.push_back(&i);
            }
            wake(i); // out of the list: another one is now at k (or every one woke)
            continue;
        }
        i.xprevious = i.x;
        i.yprevious = i.y;
        ++k;
    }
    // The ones that woke to meet a marker coast again once past it, if still far away.
    std::erase_if(resting_, [&](Instance* p) {
        Instance& i = *p;
        if (!i.coast_.resting || !i.alive_ || !i.active_ || i.coast_.on) return i.coast_.resting = false, true;
        const Box b = bbox_of(i, i.x, i.y);
        const Box& a = i.coast_.away;
        if (b.left < a.right && a.left < b.right && b.top < a.bottom && a.top < b.bottom) return i.coast_.resting = false, true;
        if (frame_ < i.coast_.retry_at) return false;
        if (!coast(i)) {
            // Still on the marker, or about to meet the next: try less often the longer it takes.
            i.coast_.wait = std::min(i.coast_.wait * 2, kLongestWait);
            i.coast_.retry_at = frame_ + i.coast_.wait;
            return false;
        }
        i.coast_.resting = false;
        i.xprevious = i.x;
        i.yprevious = i.y;
        return true;
    });
}

void World::coast_moves() {
    for (Instance* p : coasting_busy_) {
        Instance& i = *p;
        i.x += i.hspeed;
        i.y += i.vspeed;
        i.coast_.x = i.x;
        i.coast_.y = i.y;
        if (i.coast_.moves_left != kForGood) --i.coast_.moves_left;
    }
}

void World::coast_images() {
    for (Instance* p : coasting_busy_) {
        Instance& i = *p;
        if (i.sprite_index >= 0 && i.image_speed != 0) frame_steps::step_image(i, i.coast_.frames);
    }
}

} // namespace eng
