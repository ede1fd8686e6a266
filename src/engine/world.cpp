/*
 * Holds the game's instances and runs them through rooms: it creates them from their kinds, finds
 * them by kind or place, switches them on and off, and draws them. Each instance is owned by a
 * slot and also listed in order_ and by_kind_, both in creation order, while the grid files it by
 * bounding box. Destroying only marks an instance dead and takes it out of the grid; reclaim later
 * frees it and renumbers the lists. Queries take candidates from the grid and test them exactly,
 * so an instance that moved or changed shape must pass through reindex before they can rely on it.
 * The lists of active instances are rebuilt lazily, when active_dirty_ says that something
 * changed.
 */
#include "engine/world.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <iostream>
#include <numbers>
#include <stdexcept>

#include "engine/properties.hpp"
#include "engine/real.hpp"

namespace eng {

namespace {

// The collision shape of an instance placed at a point: its bounding box, and for round
// sprites the circle inscribed in it.
struct Shape {
    // Right and bottom are exclusive, and the box is filled for circles too, so it can serve as a
    // first test for either form.
    Box box;
    bool circle = false;
    double cx = 0, cy = 0, r = 0;
};

// Strict comparisons, so boxes that only touch do not meet: 0..16 and 16..32 fail on 16 < 16. A
// box of no size strictly inside another does pass, which is why callers with a possibly empty
// shape test for that first.
bool boxes_meet(const Box& a, const Box& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Takes the point of the box nearest the centre and compares squared distances, which saves a
// square root. A circle that just touches does not meet: centre (0, 0), radius 5 and nearest point
// (3, 4) give 25 < 25.
bool circle_meets_box(const Shape& c, const Box& b) {
    double nx = std::clamp(c.cx, b.left, b.right);
    double ny = std::clamp(c.cy, b.top, b.bottom);
    double dx = c.cx - nx, dy = c.cy - ny;
    return dx * dx + dy * dy < c.r * c.r;
}

// The boxes settle most pairs cheaply; only when they overlap does a circle need its finer test.
// For two plain boxes the first test is already the whole answer.
bool shapes_meet_(const Shape& a, const Shape& b) {
    if (!boxes_meet(a.box, b.box)) return false;
    if (a.circle && b.circle) {
        double dx = a.cx - b.cx, dy = a.cy - b.cy, rr = a.r + b.r;
        return dx * dx + dy * dy < rr * rr;
    }
    if (a.circle) return circle_meets_box(a, b.box);
    if (b.circle) return circle_meets_box(b, a.box);
    return true;
}


// The instance's shape in its own frame, worked out from its sprite, scales and angle.
LocalShape work_out_shape(const plat::SpriteInfo* info, const Instance& inst) {
    // Without sprite info the form stays None, which shape_at turns into a box of no size.
    LocalShape s;
    if (!info) return s;
    // The sprite's right and bottom bounds name the last pixel inside, so 1 is added to make the
    // edge exclusive. Bounds 0 to 15 with origin 8 and scale 1 give -8 to 8, a width of 16.
    double l = (info->bbox_left - info->xorigin) * inst.image_xscale;
    double r = (info->bbox_right + 1 - info->xorigin) * inst.image_xscale;
    double t = (info->bbox_top - info->yorigin) * inst.image_yscale;
    double b = (info->bbox_bottom + 1 - info->yorigin) * inst.image_yscale;
    // A negative scale mirrors the shape and leaves its edges reversed. Bounds 0 to 15 with origin
    // 4 and scale -1 give l = 4 and r = -12, swapped to -12..4.
    if (l > r) std::swap(l, r);
    if (t > b) std::swap(t, b);
    // Whole turns drop out, so 360 or 720 counts as unrotated and keeps its edges free of rounding
    // from cos and sin.
    double angle = std::fmod(inst.image_angle, 360.0);
    bool rotated = !req(angle, 0);
    double cs = 1, sn = 0;
    if (rotated) {
        double rad = angle * std::numbers::pi / 180.0;
        cs = std::cos(rad);
        sn = std::sin(rad);
    }
    // Counterclockwise on a screen whose y grows downward.
    auto turn = [&](double px, double py, double& ox, double& oy) {
        // At 90 degrees cs is 0 and sn is 1, so (10, 0) goes to (0, -10), which is up on the
        // screen.
        ox = px * cs + py * sn;
        oy = -px * sn + py * cs;
    };
    // A circle fits the shorter side: 20 by 16 gives radius 8. Turning moves only its centre, and
    // only when that centre lies away from the origin.
    if (info->shape == plat::Shape::Circle) {
        s.form = LocalShape::Form::Circle;
        turn((l + r) / 2, (t + b) / 2, s.cx, s.cy);
        s.r = std::min(r - l, b - t) / 2;
        return s;
    }
    s.form = LocalShape::Form::Box;
    if (!rotated) {
        s.left = l, s.top = t, s.right = r, s.bottom = b;
        return s;
    }
    // A turned box is kept as the upright box around its four corners, so it grows: a 16 by 16
    // square centred on its origin reaches about 11.3 each way at 45 degrees.
    double xs[4], ys[4];
    turn(l, t, xs[0], ys[0]);
    turn(r, t, xs[1], ys[1]);
    turn(l, b, xs[2], ys[2]);
    turn(r, b, xs[3], ys[3]);
    s.left = *std::min_element(xs, xs + 4);
    s.top = *std::min_element(ys, ys + 4);
    s.right = *std::max_element(xs, xs + 4);
    s.bottom = *std::max_element(ys, ys + 4);
    return s;
}

// The collision shape placed at a point.
Shape shape_at(const LocalShape& local, double ax, double ay) {
    // Only additions here, so one cached local shape can be tried at many points, as when a move
    // is tested before it is made.
    Shape s;
    switch (local.form) {
    case LocalShape::Form::None: s.box = {ax, ay, ax, ay}; break;
    case LocalShape::Form::Box:
        s.box = {ax + local.left, ay + local.top, ax + local.right, ay + local.bottom};
        break;
    case LocalShape::Form::Circle:
        s.circle = true;
        s.cx = ax + local.cx;
        s.cy = ay + local.cy;
        s.r = local.r;
        s.box = {s.cx - s.r, s.cy - s.r, s.cx + s.r, s.cy + s.r};
        break;
    }
    return s;
}

} // namespace

// Does the segment meet the box? The box's right and bottom edges are open.
bool segment_meets_box(double x1, double y1, double x2, double y2, const Box& b) {
    // The open right and bottom edges are drawn in by eps, as the clipping below treats all four
    // edges as closed. A box thinner than eps can then meet nothing.
    const double eps = 1e-9;
    double left = b.left, right = b.right - eps, top = b.top, bottom = b.bottom - eps;
    if (right < left || bottom < top) return false;
    // t0 and t1 bound the part of the segment still inside the edges tried so far, as fractions of
    // its length.
    double t0 = 0, t1 = 1, dx = x2 - x1, dy = y2 - y1;
    // One edge: p is the speed towards the outside and q the room left before the edge. With p
    // negative the segment is entering and t0 rises; with p positive it is leaving and t1 falls.
    // For x from 0 to 10 and a box 4..6, entering gives t0 = 0.4 and leaving gives t1 of about
    // 0.6. A segment parallel to the edge has p = 0 and passes if it starts on the inner side,
    // which also makes a single point work.
    auto clip = [&](double p, double q) {
        if (p == 0) return q >= 0;
        double t = q / p;
        if (p < 0) {
            if (t > t1) return false;
            t0 = std::max(t0, t);
        } else {
            if (t < t0) return false;
            t1 = std::min(t1, t);
        }
        return true;
    };
    return clip(-dx, x1 - left) && clip(dx, right - x1) && clip(-dy, y1 - top) && clip(dy, bottom - y1);
}

// The registry is finalized before its size is used for the tables by kind. In the sprite and mask
// caches -2 means not looked up yet, as -1 already stands for no sprite.
World::World(plat::Services services, std::vector<RoomDef> rooms, KindRegistry& kinds)
    : services_(services), registry_(kinds), rooms_(std::move(rooms)) {
    registry_.finalize();
    for (const RoomDef& r : rooms_) room_views_.push_back(r.view);
    by_kind_.resize(registry_.size());
    awake_bits_.resize(registry_.size());
    kind_sprite_.assign(registry_.size(), -2);
    kind_mask_.assign(registry_.size(), -2);
}

// Resetting the slots here frees the instances while the World's other members still exist.
World::~World() {
    // No destruction handlers at shutdown: the game is over.
    for (Slot& s : slots_) s.inst.reset();
}

// ---------------------------------------------------------------------------------------------
// Rooms

int World::find_room(std::string_view name) const {
    // The first room of that name wins; -1 means there is none.
    for (std::size_t i = 0; i < rooms_.size(); ++i)
        if (rooms_[i].name == name) return static_cast<int>(i);
    return -1;
}

// Enters at once, whereas goto_room only records a request.
void World::start(int index) { enter_room(index, false); }

// The change is only noted, so code that asks for it can finish in the current room. An index out
// of range is ignored, and a later request replaces an earlier one.
void World::goto_room(int index) {
    if (index < 0 || index >= room_count()) return;
    pending_room_ = index;
    pending_restart_ = false;
}

void World::goto_room(std::string_view name) {
    int index = find_room(name);
    if (index < 0) {
        std::cerr << "morbrindle: no room named " << name << "\n";
        return;
    }
    goto_room(index);
}

// In the last room this does nothing, since goto_room refuses the index past the end.
void World::goto_next_room() { goto_room(room_ + 1); }

// The flag tells a restart from a goto_room that happens to name the current room.
void World::restart_room() {
    pending_room_ = room_;
    pending_restart_ = true;
}

void World::clear_room_instances() {
    // Leaving a room ends its instances without their destruction handlers: nothing they
    // would do on the way out belongs to the next room.
    for (Instance* i : order_) {
        // Persistent instances stay in every list and keep their serials, so they come before
        // anything the next room creates.
        if (!i->alive_ || i->persistent) continue;
        i->alive_ = false;
        unindex(*i);
        // Needed for reclaim to do its work: it returns at once when nothing is marked dead.
        has_dead_ = true;
    }
    active_dirty_ = true;
    reclaim(); // the runs_ flags are set afresh there
}

// The old room is emptied first, which frees its instances, so plain pointers to them must not be
// kept across this call. Then come the view, the backgrounds and the hook, and last the placed
// instances one by one: a creation handler can find those placed before it but not those after.
void World::enter_room(int index, bool restart) {
    clear_room_instances();
    room_ = index;
    pending_room_ = -1;
    pending_restart_ = false;
    view_ = room_views_.at(static_cast<std::size_t>(index));
    // Copied, so changes to the layers during play leave the room's definition as it was.
    backgrounds_ = room().backgrounds;
    if (on_room_entered) on_room_entered(index, restart);
    const RoomDef& def = room();
    for (const PlacedInstance& p : def.instances) {
        KindId k = registry_.find(p.kind);
        if (k == kNoKind) throw std::runtime_error(p.source + ": unknown kind " + p.kind);
        // Uses spawn and not create, because the placed scales and angle must be set before the
        // creation handler runs.
        Instance* inst = spawn(k, p.x, p.y);
        inst->image_xscale = p.xscale;
        inst->image_yscale = p.yscale;
        inst->image_angle = p.angle;
        // Files the instance with its placed shape, so that queries made during its creation
        // handler, by itself or by others, find it where it stands.
        reindex(*inst);
        inst->on_create();
        // The instance's own room code runs right after its creation handler.
        for (const auto& [name, value] : p.properties) {
            std::string error = apply_property(*inst, name, value);
            if (!error.empty()) throw std::runtime_error(p.source + ": " + error);
        }
        // The handler or the room code may have moved or reshaped it. A dead one is passed over,
        // as destroy took it out of the grid and this would file it again.
        if (inst->alive_) reindex(*inst);
    }
    if (def.entry_code) def.entry_code(*this);
}

// ---------------------------------------------------------------------------------------------
// Instances

Instance* World::spawn(KindId kind, double x, double y) {
    // Makes an instance and enters it in the lists, but neither files it in the grid nor runs its
    // creation handler: both are left to the caller, in that order.
    if (kind < 0 || static_cast<std::size_t>(kind) >= registry_.size())
        throw std::logic_error("create: unknown kind id " + std::to_string(kind));
    // The registry may have grown since the tables were sized; new kinds start with their sprites
    // not looked up.
    if (by_kind_.size() < registry_.size()) {
        by_kind_.resize(registry_.size());
        awake_bits_.resize(registry_.size());
        kind_sprite_.resize(registry_.size(), -2);
        kind_mask_.resize(registry_.size(), -2);
    }
    const KindDef& def = registry_.def(kind);
    std::uint32_t slot;
    if (!free_slots_.empty()) {
        // The free list is sorted downward by reclaim, so its back is the lowest free slot.
        slot = free_slots_.back();
        free_slots_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(slots_.size());
        slots_.push_back({});
    }
    slots_[slot].inst = def.factory();
    Instance* inst = slots_[slot].inst.get();
    inst->world_ = this;
    inst->kind_ = kind;
    // The generation was raised when the slot was last freed, so a reference to its former holder
    // no longer matches.
    inst->ref_ = {slot, slots_[slot].generation};
    // Serials only rise and are never tied to the slot, so they give the creation order even when
    // slots are reused.
    inst->serial_ = next_serial_++;
    inst->x = inst->xprevious = inst->xstart = x;
    inst->y = inst->yprevious = inst->ystart = y;
    inst->timer.fill(-1);
    inst->depth = def.depth;
    inst->visible = def.visible;
    inst->persistent = def.persistent;
    inst->handlers_ = def.handlers;
    // Looks a sprite name up once per kind and remembers the answer, a missing one included, so
    // the message below is not repeated for every instance. An empty name becomes -1 without a
    // lookup.
    auto resolve = [&](std::vector<int>& cache, const std::string& name) {
        int& id = cache[static_cast<std::size_t>(kind)];
        if (id == -2) {
            id = name.empty() ? -1 : services_.assets.sprite(name);
            if (id < 0 && !name.empty())
                std::cerr << "morbrindle: kind " << def.name << ": sprite " << name << " is missing\n";
        }
        return id;
    };
    inst->sprite_index = resolve(kind_sprite_, def.sprite);
    inst->mask_index = resolve(kind_mask_, def.mask);
    // order_ and runs_ run in parallel, and order_slot_ is the instance's place in both. The two
    // must grow and shrink together.
    inst->order_slot_ = static_cast<std::uint32_t>(order_.size());
    order_.push_back(inst);
    runs_.push_back(1);
    std::vector<Instance*>& same_kind = by_kind_[static_cast<std::size_t>(kind)];
    inst->kind_slot_ = static_cast<std::uint32_t>(same_kind.size());
    same_kind.push_back(inst);
    AwakeBits& bits = awake_bits_[static_cast<std::size_t>(kind)];
    // One bit per instance: the 65th of a kind finds 1 * 64 < 65 and adds a second word, before
    // note_awake needs it. Stale bits are left alone, as number_awake rebuilds them whole.
    if (!bits.stale && bits.words.size() * 64 < same_kind.size()) bits.words.push_back(0);
    note_awake(*inst);
    active_dirty_ = true;
    return inst;
}

// Indexed before the handler so that queries see it, and again after because the handler may move
// it. If the handler destroys the instance, the pointer returned is to a dead one, still valid
// until reclaim.
Instance* World::create(KindId kind, double x, double y) {
    Instance* inst = spawn(kind, x, y);
    reindex(*inst);
    inst->on_create();
    if (inst->alive_) reindex(*inst);
    return inst;
}

Instance* World::create(std::string_view kind, double x, double y) {
    KindId k = registry_.find(kind);
    // An unknown name throws here, unlike an unknown room name, which is only reported.
    if (k == kNoKind) throw std::logic_error("create: unknown kind " + std::string(kind));
    return create(k, x, y);
}

void World::destroy(Instance& inst) {
    if (!inst.alive_) return;
    // Marked dead before the handler runs, so destroying it again from there returns at once and
    // queries made there no longer find it. The object itself lasts until reclaim.
    inst.alive_ = false;
    runs_[inst.order_slot_] = 0;
    unindex(inst);
    has_dead_ = true;
    active_dirty_ = true;
    inst.on_destroy();
}

// The lasting way to hold on to an instance: null once it is dead, even before reclaim, and null
// when the slot has a new holder. A reference {3, 7} fails as soon as reclaim raises slot 3 to
// generation 8.
Instance* World::get(InstanceRef ref) const {
    if (ref.empty() || ref.slot >= slots_.size()) return nullptr;
    const Slot& s = slots_[ref.slot];
    if (s.generation != ref.generation || !s.inst || !s.inst->alive_) return nullptr;
    return s.inst.get();
}

// Frees the dead, so it must run only when nobody holds plain pointers to them. The lists are
// cleaned before the slots are reset, because the test for dead reads the instance itself.
void World::reclaim() {
    if (!has_dead_) return;
    auto dead = [](Instance* i) { return !i->alive_; };
    // remove_if keeps the order of those that stay, so the list remains in creation order; first
    // and all build on the same rule for by_kind_.
    order_.erase(std::remove_if(order_.begin(), order_.end(), dead), order_.end());
    // Everything behind a removed instance has moved up, so the places are numbered again and each
    // flag is written anew.
    runs_.resize(order_.size());
    for (std::size_t k = 0; k < order_.size(); ++k) {
        order_[k]->order_slot_ = static_cast<std::uint32_t>(k);
        note_runs(*order_[k]);
    }
    for (std::size_t k = 0; k < by_kind_.size(); ++k) {
        std::vector<Instance*>& list = by_kind_[k];
        const auto gone = std::remove_if(list.begin(), list.end(), dead);
        if (gone == list.end()) continue;
        list.erase(gone, list.end());
        // Numbered again when the kind is next switched off, as most kinds whose instances come
        // and go never are.
        awake_bits_[k].stale = true;
    }
    for (std::uint32_t slot = 0; slot < slots_.size(); ++slot) {
        Slot& s = slots_[slot];
        if (s.inst && !s.inst->alive_) {
            s.inst.reset();
            // Makes every reference to the freed instance fail in get, before the slot can be
            // handed out again.
            ++s.generation;
            free_slots_.push_back(slot);
        }
    }
    // Reuse the lowest slots first, so slot numbers do not depend on the order of removals.
    std::sort(free_slots_.begin(), free_slots_.end(), std::greater<>());
    has_dead_ = false;
    // The cached lists may still hold pointers to what was just freed, so they must be rebuilt
    // before use.
    active_dirty_ = true;
}

// Hands out the cache itself. A rebuild clears and refills the same vector, so a caller looping
// over it must not ask for it again after a change.
const std::vector<Instance*>& World::active_list() {
    if (active_dirty_) {
        active_cache_.clear();
        for (auto& list : active_with_) list.clear();
        active_overlapping_.clear();
        // One pass fills all the lists, so each keeps the order of order_.
        auto take = [&](Instance* i) {
            active_cache_.push_back(i);
            for (std::size_t h = 0; h < std::size(kStageHandlers); ++h)
                if (i->handlers_ & kStageHandlers[h]) active_with_[h].push_back(i);
            if (!registry_.def(i->kind_).all_overlaps.empty()) active_overlapping_.push_back(i);
        };
        // The flags eight at a time, each read once: in a tall room most instances sleep.
        const std::size_t n = runs_.size();
        std::size_t k = 0;
        for (; k + 8 <= n; k += 8) {
            std::uint64_t eight;
            // Eight flags become one number, and a zero skips all eight at once. With the low byte
            // first in memory, flags 0, 0, 1 and then zeros read as 0x10000: two shifts on, b is 2
            // and order_[k + 2] is taken.
            std::memcpy(&eight, &runs_[k], sizeof eight);
            for (std::size_t b = 0; eight != 0; ++b, eight >>= 8)
                if (eight & 0xff) take(order_[k + b]);
        }
        // The last few flags, fewer than eight.
        for (; k < n; ++k)
            if (runs_[k]) take(order_[k]);
        active_dirty_ = false;
        // draw compares this count with the one it last sorted at to notice a rebuild.
        ++active_builds_;
    }
    return active_cache_;
}

const std::vector<Instance*>& World::active_with(unsigned handler) {
    // Called for its effect: it brings the lists by handler up to date.
    active_list();
    for (std::size_t h = 0; h < std::size(kStageHandlers); ++h)
        if (kStageHandlers[h] == handler) return active_with_[h];
    // A handler without a list of its own gets every active instance, so the caller may meet some
    // that lack it.
    return active_cache_;
}

const std::vector<Instance*>& World::active_overlapping() {
    active_list();
    return active_overlapping_;
}

// Gives a copy, so the caller may create or destroy while looping, though an instance in it can
// die on the way. Sorting is needed only where several kinds' lists were joined, since each one is
// in creation order already.
std::vector<Instance*> World::all(KindId kind) const {
    std::vector<Instance*> out;
    if (kind < 0 || static_cast<std::size_t>(kind) >= registry_.size()) return out;
    const KindDef& def = registry_.def(kind);
    for (KindId k : def.descendants) {
        if (static_cast<std::size_t>(k) >= by_kind_.size()) continue;
        for (Instance* i : by_kind_[static_cast<std::size_t>(k)])
            if (i->alive_ && i->active_) out.push_back(i);
    }
    if (def.descendants.size() > 1)
        std::sort(out.begin(), out.end(), [](Instance* a, Instance* b) { return a->serial_ < b->serial_; });
    return out;
}

// Unlike all, this includes instances that are switched off.
std::vector<Instance*> World::everything() const {
    std::vector<Instance*> out;
    for (Instance* i : order_)
        if (i->alive_) out.push_back(i);
    return out;
}

Instance* World::first(KindId kind) const {
    if (kind < 0 || static_cast<std::size_t>(kind) >= registry_.size()) return nullptr;
    Instance* best = nullptr;
    for (KindId k : registry_.def(kind).descendants) {
        if (static_cast<std::size_t>(k) >= by_kind_.size()) continue;
        // The list is in creation order, so its first live and active instance is the oldest of
        // that kind and the rest need no look.
        for (Instance* i : by_kind_[static_cast<std::size_t>(k)]) {
            if (!i->alive_ || !i->active_) continue;
            if (!best || i->serial_ < best->serial_) best = i;
            break;
        }
    }
    return best;
}

int World::count(KindId kind) const { return static_cast<int>(all(kind).size()); }

// Leaves out descendants, and counts in place without building a list as count does.
int World::count_exact(KindId kind) const {
    if (kind < 0 || static_cast<std::size_t>(kind) >= by_kind_.size()) return 0;
    int n = 0;
    for (Instance* i : by_kind_[static_cast<std::size_t>(kind)])
        if (i->alive_ && i->active_) ++n;
    return n;
}

// ---------------------------------------------------------------------------------------------
// Activation

// Kept inline in the loops that switch many at once.
[[gnu::always_inline]] inline void World::switch_active(Instance& inst, bool on) {
    // Every change of active_ passes here to keep the awake bit, the run flag and the cached lists
    // in step with it. The grid is not touched: sleeping instances stay filed, which is how
    // activate_region can find them.
    if (inst.active_ == on) return;
    inst.active_ = on;
    note_awake(inst);
    note_runs(inst);
    active_dirty_ = true;
}

void World::set_active(Instance& inst, bool on) { switch_active(inst, on); }

// With a null keep, everything alive is switched off.
void World::deactivate_all_except(const Instance* keep) {
    for (Instance* i : order_)
        if (i->alive_ && i != keep) switch_active(*i, false);
}

void World::activate_all() {
    for (Instance* i : order_)
        if (i->alive_) switch_active(*i, true);
}

void World::deactivate_kind(KindId kind) {
    if (kind < 0 || static_cast<std::size_t>(kind) >= registry_.size()) return;
    // The lists still hold the dead until reclaim, hence the test for alive_.
    for (KindId k : registry_.def(kind).descendants)
        if (static_cast<std::size_t>(k) < by_kind_.size())
            for (Instance* i : by_kind_[static_cast<std::size_t>(k)])
                if (i->alive_) switch_active(*i, false);
}

void World::deactivate_exact_kind(KindId kind) {
    if (kind < 0 || static_cast<std::size_t>(kind) >= by_kind_.size()) return;
    AwakeBits& bits = awake_bits_[static_cast<std::size_t>(kind)];
    // After reclaim removed some of this kind, the bits no longer match the places in its list and
    // have to be numbered again.
    if (bits.stale) number_awake(kind);
    // Most kinds asked have none on: that is settled without the work of switching any off.
    for (std::size_t w = 0; w < bits.words.size(); ++w)
        if (bits.words[w] != 0) return switch_off_from(kind, w);
}

void World::number_awake(KindId kind) {
    const std::vector<Instance*>& list = by_kind_[static_cast<std::size_t>(kind)];
    AwakeBits& bits = awake_bits_[static_cast<std::size_t>(kind)];
    bits.stale = false;
    // Rounded up to whole words: 64 instances take one, 65 take two.
    bits.words.assign((list.size() + 63) / 64, 0);
    for (std::size_t n = 0; n < list.size(); ++n) {
        // The place has to be set before note_awake, whose bit belongs to it.
        list[n]->kind_slot_ = static_cast<std::uint32_t>(n);
        note_awake(*list[n]);
    }
}

void World::switch_off_from(KindId kind, std::size_t word) {
    // The ones that are on, by their bits, in creation order. Switching one off clears its own
    // bit and no other.
    const std::vector<Instance*>& list = by_kind_[static_cast<std::size_t>(kind)];
    const std::vector<std::uint64_t>& bits = awake_bits_[static_cast<std::size_t>(kind)].words;
    // Works on a copy of each word, so clearing bits in the original does not disturb the loop; on
    // & (on - 1) drops the lowest set bit. In word 1, bits 1010 give list[65] and then list[67].
    for (std::size_t w = word; w < bits.size(); ++w)
        for (std::uint64_t on = bits[w]; on != 0; on &= on - 1) {
            Instance* i = list[w * 64 + static_cast<std::size_t>(std::countr_zero(on))];
            if (i->active_ && i->alive_) switch_active(*i, false);
        }
}

void World::activate_kind(KindId kind) {
    if (kind < 0 || static_cast<std::size_t>(kind) >= registry_.size()) return;
    for (KindId k : registry_.def(kind).descendants)
        if (static_cast<std::size_t>(k) < by_kind_.size())
            for (Instance* i : by_kind_[static_cast<std::size_t>(k)])
                if (i->alive_) switch_active(*i, true);
}

// Switches what overlaps the area, with kNoKind standing for any kind. The grid offers only
// candidates, and the same one once per cell it fills, so the stamp lets each through once and the
// box is then tested where the instance stands now.
void World::region_activation(double left, double top, double width, double height, bool on, KindId kind) {
    Box area{left, top, left + width, top + height};
    ++query_stamp_;
    std::vector<Instance*> hits;
    grid_.visit(area, [&](Instance* i) {
        if (i->query_stamp_ == query_stamp_) return;
        i->query_stamp_ = query_stamp_;
        if (!i->alive_ || i->active_ == on || (kind != kNoKind && !registry_.is_a(i->kind_, kind))) return;
        if (boxes_meet(bbox_of(*i, i->x, i->y), area)) hits.push_back(i);
    });
    // Switched only after the walk, so the search itself changes nothing.
    for (Instance* i : hits) switch_active(*i, on);
}

void World::deactivate_region(double left, double top, double width, double height) {
    region_activation(left, top, width, height, false);
}

void World::activate_region(double left, double top, double width, double height) {
    region_activation(left, top, width, height, true);
}

void World::activate_region(double left, double top, double width, double height, KindId kind) {
    // region_activation reads kNoKind as any kind, so without this a kind that was not found would
    // wake the whole region.
    if (kind == kNoKind) return;
    region_activation(left, top, width, height, true, kind);
}

// ---------------------------------------------------------------------------------------------
// Shapes and queries

const plat::SpriteInfo* World::sprite_info(int sprite) const {
    // Null for -1 and for an index past the end, which leaves the instance without a shape.
    if (sprite < 0 || static_cast<std::size_t>(sprite) >= services_.assets.sprites().size()) return nullptr;
    return &services_.assets.sprites()[static_cast<std::size_t>(sprite)];
}

const LocalShape& World::work_out_shape_of(const Instance& inst, int spr) const {
    LocalShape& cached = inst.shape_;
    // The assignment below resets the whole cache, so the count is carried across it. reindex
    // relies on it rising each time to notice a new shape.
    const unsigned version = cached.version + 1;
    cached = work_out_shape(sprite_info(spr), inst);
    cached.version = version;
    // These four are what made_from compares, so they must be the values the shape was just worked
    // out from.
    cached.sprite = spr;
    cached.xscale = inst.image_xscale;
    cached.yscale = inst.image_yscale;
    cached.angle = inst.image_angle;
    return cached;
}

Box World::bbox_of(const Instance& inst, double at_x, double at_y) const {
    return shape_at(local_shape(inst), at_x, at_y).box;
}

// Places a at the point asked about, but b where it stands.
bool World::shapes_meet(const Instance& a, double ax, double ay, const Instance& b) const {
    return shapes_meet_(shape_at(local_shape(a), ax, ay), shape_at(local_shape(b), b.x, b.y));
}

// Must follow any change of place, scale, angle or sprite that queries should see, since the grid
// knows only the box last filed.
void World::reindex(Instance& inst) {
    // Standing where it was indexed, with the shape it was indexed with: nothing to do.
    const LocalShape& shape = local_shape(inst);
    if (inst.in_index_ && inst.indexed_x_ == inst.x && inst.indexed_y_ == inst.y &&
        inst.indexed_version_ == shape.version)
        return;
    Box now = shape_at(shape, inst.x, inst.y).box;
    inst.indexed_x_ = inst.x;
    inst.indexed_y_ = inst.y;
    inst.indexed_version_ = shape.version;
    if (inst.in_index_) {
        const Box& was = inst.indexed_;
        // The place or shape changed but the box came out the same, as with a new sprite of equal
        // bounds, so the cells still hold.
        if (was.left == now.left && was.top == now.top && was.right == now.right && was.bottom == now.bottom) return;
        inst.indexed_cells_ = grid_.move(&inst, inst.indexed_cells_, now);
    } else {
        inst.indexed_cells_ = grid_.insert(&inst, now);
    }
    // Written last, as was above refers to this same box.
    inst.indexed_ = now;
    inst.in_index_ = true;
}

// Uses the cells given at filing and not the present box, since the instance may have moved since
// then.
void World::unindex(Instance& inst) {
    if (!inst.in_index_) return;
    grid_.remove(&inst, inst.indexed_cells_);
    inst.in_index_ = false;
}

template <class Pred>
std::vector<Instance*> World::find_in(const Box& area, KindId kind, const Instance* skip, Pred pred) const {
    std::vector<Instance*> hits;
    // A new stamp marks who has been seen in this query. The predicate must not start another
    // query, as that would raise the stamp midway and let duplicates through.
    ++query_stamp_;
    grid_.visit(area, [&](Instance* i) {
        if (i->query_stamp_ == query_stamp_) return;
        i->query_stamp_ = query_stamp_;
        if (i == skip || !i->alive_ || !i->active_) return;
        if (kind != kNoKind && !registry_.is_a(i->kind_, kind)) return;
        if (pred(*i)) hits.push_back(i);
    });
    // The grid yields instances in the order of cells; sorting by serial makes the result
    // independent of where they stand.
    std::sort(hits.begin(), hits.end(), [](Instance* a, Instance* b) { return a->serial_ < b->serial_; });
    return hits;
}

// Gives the same instance that would come first from find_in, but builds no list and skips the
// exact test for any instance created after the best so far.
template <class Pred>
Instance* World::find_first(const Box& area, KindId kind, const Instance* skip, Pred pred) const {
    Instance* best = nullptr;
    ++query_stamp_;
    grid_.visit(area, [&](Instance* i) {
        if (i->query_stamp_ == query_stamp_) return;
        i->query_stamp_ = query_stamp_;
        // Only an earlier instance than the best so far could change the answer.
        if (i == skip || !i->alive_ || !i->active_ || (best && i->serial_ > best->serial_)) return;
        if (kind != kNoKind && !registry_.is_a(i->kind_, kind)) return;
        if (pred(*i)) best = i;
    });
    return best;
}

std::vector<Instance*> World::instances_place(const Instance& self, double at_x, double at_y, KindId kind) const {
    Shape me = shape_at(local_shape(self), at_x, at_y);
    // A shape without extent touches nothing; left to boxes_meet, a point inside another box would
    // count.
    if (me.box.empty()) return {};
    return find_in(me.box, kind, &self, [&](Instance& o) { return shapes_meet_(me, shape_at(local_shape(o), o.x, o.y)); });
}

Instance* World::instance_place(const Instance& self, double at_x, double at_y, KindId kind) const {
    Shape me = shape_at(local_shape(self), at_x, at_y);
    if (me.box.empty()) return nullptr;
    return find_first(me.box, kind, &self, [&](Instance& o) { return shapes_meet_(me, shape_at(local_shape(o), o.x, o.y)); });
}

bool World::place_meeting(const Instance& self, double at_x, double at_y, KindId kind) const {
    return instance_place(self, at_x, at_y, kind) != nullptr;
}

Instance* World::at_point(double px, double py, KindId kind, const Instance* skip) const {
    // Box edges are exclusive, so the area reaches one representable step past the point in order
    // to contain it.
    Box area{px, py, std::nextafter(px, 1e300), std::nextafter(py, 1e300)};
    return find_first(area, kind, skip, [&](Instance& o) {
        Shape s = shape_at(local_shape(o), o.x, o.y);
        if (s.circle) {
            double dx = px - s.cx, dy = py - s.cy;
            return dx * dx + dy * dy < s.r * s.r;
        }
        // Left and top belong to the box, right and bottom do not: a box 0..16 holds 0 but not 16,
        // so two adjoining boxes never share a point.
        return s.box.left <= px && px < s.box.right && s.box.top <= py && py < s.box.bottom;
    });
}

namespace {

// The box that holds both points, the points included.
Box corners_area(double x1, double y1, double x2, double y2) {
    // The step past the larger corner keeps that corner inside and gives a level or upright line,
    // which has no thickness, an area to search.
    return {std::min(x1, x2), std::min(y1, y2), std::nextafter(std::max(x1, x2), 1e300),
            std::nextafter(std::max(y1, y2), 1e300)};
}

} // namespace

bool World::meets_line(const Instance& o, double x1, double y1, double x2, double y2) const {
    // Tests the bounding box, for round instances too.
    return segment_meets_box(x1, y1, x2, y2, bbox_of(o, o.x, o.y));
}

bool World::meets_rect(const Instance& o, double x1, double y1, double x2, double y2) const {
    return rect_meets_box(x1, y1, x2, y2, bbox_of(o, o.x, o.y));
}

bool rect_meets_box(double x1, double y1, double x2, double y2, const Box& bb) {
    double l = std::min(x1, x2), r = std::max(x1, x2), t = std::min(y1, y2), b = std::max(y1, y2);
    // The rectangle includes its far edges while the box does not: a rectangle 0..16 meets a box
    // 16..32, but one starting at 32 misses it. The corners may be given in any order.
    return !bb.empty() && bb.left <= r && l < bb.right && bb.top <= b && t < bb.bottom;
}

// Of several on the line it gives the one created first, not the one nearest the start.
Instance* World::on_line(double x1, double y1, double x2, double y2, KindId kind, const Instance* skip) const {
    return find_first(corners_area(x1, y1, x2, y2), kind, skip,
                      [&](Instance& o) { return meets_line(o, x1, y1, x2, y2); });
}

Instance* World::in_rect(double x1, double y1, double x2, double y2, KindId kind, const Instance* skip) const {
    return find_first(corners_area(x1, y1, x2, y2), kind, skip,
                      [&](Instance& o) { return meets_rect(o, x1, y1, x2, y2); });
}

std::vector<Instance*> World::all_in_rect(double x1, double y1, double x2, double y2, KindId kind,
                                          const Instance* skip) const {
    return find_in(corners_area(x1, y1, x2, y2), kind, skip,
                   [&](Instance& o) { return meets_rect(o, x1, y1, x2, y2); });
}

std::vector<Instance*> World::all_in_rect(double x1, double y1, double x2, double y2, const std::vector<bool>& kinds,
                                          const Instance* skip) const {
    // kinds is indexed by exact kind id, so descendants count only if they are marked themselves,
    // and an id past its end does not match. kNoKind turns off the ancestry test in find_in.
    return find_in(corners_area(x1, y1, x2, y2), kNoKind, skip, [&](Instance& o) {
        const auto k = static_cast<std::size_t>(o.kind_);
        return k < kinds.size() && kinds[k] && meets_rect(o, x1, y1, x2, y2);
    });
}

// Paints from back to front: background layers, instances, the world hook, foreground layers, and
// then the overlay with its own instance pass, hook and top layer.
void World::draw() {
    plat::Video& v = services_.video;
    unsigned bg = room().background_color;
    // The colour is split by bytes from the top: 0x102030 gives 16, 32 and 48.
    v.begin_frame({static_cast<std::uint8_t>(bg >> 16), static_cast<std::uint8_t>(bg >> 8), static_cast<std::uint8_t>(bg)});
    v.set_view({view_.x, view_.y, view_.w, view_.h});

    // The order of drawing is sorted again only when the awake instances, or the depth or
    // visibility of one of them, changed since the last sort.
    const std::vector<Instance*>& awake = active_list();
    // The build count shows a change in who is awake. Depth and visibility are plain fields that
    // anyone may write without notice, so they are compared one by one.
    bool same = draw_sorted_at_ == active_builds_ && draw_keys_.size() == awake.size();
    for (std::size_t k = 0; same && k < awake.size(); ++k)
        same = awake[k]->depth == draw_keys_[k].depth && awake[k]->visible == draw_keys_[k].visible;
    if (!same) {
        draw_keys_.clear();
        draw_order_.clear();
        for (Instance* i : awake) {
            draw_keys_.push_back({i->depth, i->visible});
            if (i->visible) draw_order_.push_back(i);
        }
        // Greater depth is drawn first and so lies behind. The stable sort leaves equal depths in
        // creation order, so they do not swap from frame to frame.
        std::stable_sort(draw_order_.begin(), draw_order_.end(),
                         [](Instance* a, Instance* b) { return a->depth > b->depth; });
        draw_sorted_at_ = active_builds_;
    }
    const std::vector<Instance*>& sorted = draw_order_;

    draw_backgrounds(false);
    // Checked again for each, because an earlier drawing handler may have destroyed or switched
    // off a later instance. One created meanwhile waits for the next draw.
    for (Instance* i : sorted)
        if (i->alive_ && i->active_) i->on_draw();
    if (on_world_drawn) on_world_drawn(*this);
    draw_backgrounds(true);

    v.set_overlay(plat::kOverlayWidth, plat::kOverlayHeight);
    for (Instance* i : sorted)
        if (i->alive_ && i->active_) i->on_draw_overlay();
    if (on_overlay_drawn) on_overlay_drawn(*this);
    if (top_layer_) top_layer_->draw(*this);
    v.end_frame();
}

// Called twice per frame, once on each side of the instances. A layer that is hidden, unnamed or
// whose sprite is not found is passed over silently.
void World::draw_backgrounds(bool foreground) {
    for (Background& b : backgrounds_) {
        if (b.foreground != foreground || !b.visible || b.sprite.empty()) continue;
        int spr = services_.assets.sprite(b.sprite);
        if (spr < 0) continue;
        services_.video.draw_sprite_tiled(spr, 0, b.x, b.y, b.htile, b.vtile, plat::kWhite, 1);
    }
}

} // namespace eng
