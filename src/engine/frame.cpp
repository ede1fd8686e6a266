// One frame of the world, stage by stage, in the order every kind's handlers are written for.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/real.hpp"
#include "engine/world.hpp"

namespace eng {

namespace {

// Does any timer still count down?
bool runs_timer(const Instance& i) {
    // Most instances have every timer off (-1, every bit set): one look at them two by two.
    auto two_at = [&](std::size_t k) {
        std::uint64_t two;
        std::memcpy(&two, &i.timer[k], sizeof two);
        return two;
    };
    static_assert(kTimerCount == 12);
    if ((two_at(0) & two_at(2) & two_at(4) & two_at(6) & two_at(8) & two_at(10)) == ~std::uint64_t{0}) return false;
    return *std::max_element(i.timer.begin(), i.timer.end()) > 0;
}

// One frame's step of the image through a sprite of `frames` images; true when it ran past
// the last image (or before the first) and wrapped around.
bool step_image(Instance& i, int frames) {
    i.image_index += i.image_speed;
    // Within the tolerance: six images at 0.6 a frame end on the 10th frame, not the 11th.
    if (rge(i.image_index, frames)) {
        // Below twice the count the remainder is the difference, exactly (so no call to fmod).
        const double n = frames;
        const double rest = i.image_index < 2 * n ? i.image_index - n : std::fmod(i.image_index, n);
        i.image_index = std::max(0.0, rest);
        if (req(i.image_index, frames) || req(i.image_index, 0)) i.image_index = 0;
        return true;
    }
    if (i.image_index < 0) {
        i.image_index = std::fmod(i.image_index, frames) + frames;
        if (i.image_index >= frames) i.image_index = 0;
        return true;
    }
    return false;
}

} // namespace

void World::step() {
    ++frame_;
    services_.events.set_frame(frame_);
    note_previous_places();
    each_active(handler::kBeginFrame, [](Instance& i) { i.on_begin_frame(); });
    count_timers();
    key_stage();
    each_active(handler::kFrame, [](Instance& i) { i.on_frame(); });
    move_by_speeds();
    overlap_stage();
    // Screen buttons test the pointer here, after everything has moved.
    each_active(handler::kEndFrame, [](Instance& i) { i.on_end_frame(); });
    animate_and_watch_room_edges();
    if (drawing_) draw();
    end_frame();
}

std::vector<Instance*>& World::stage_snapshot(const std::vector<Instance*>& list) {
    snapshot_ = list;
    return snapshot_;
}

std::vector<Instance*>& World::stage_snapshot() { return stage_snapshot(active_list()); }

template <class Fn>
void World::each_active(unsigned handler, Fn fn) {
    for (Instance* i : stage_snapshot(handler == handler::kEvery ? active_list() : active_with(handler))) {
        if ((handler != handler::kEvery && !(i->handlers_ & handler)) || !i->alive_ || !i->active_) continue;
        fn(*i);
        if (i->alive_) reindex(*i);
    }
}

void World::note_previous_places() {
    // Whatever moved between frames (room code, a test, a tool) is re-indexed before the first
    // handler asks where things are; later stages re-index only the instances they ran.
    for (Instance* i : active_list()) {
        i->xprevious = i->x;
        i->yprevious = i->y;
        reindex(*i);
    }
}

void World::count_timers() {
    // Timers count before any handler of this frame reads them, so a timer set to n frames
    // fires on the n-th frame after the one that set it. Every timer counts, whether or not
    // its kind has a timer handler; only an instance whose handler ran can have moved.
    for (Instance* i : stage_snapshot()) {
        if (!i->alive_ || !i->active_ || !runs_timer(*i)) continue;
        bool fired = false;
        for (int t = 0; t < kTimerCount && i->alive_; ++t) {
            int& left = i->timer[static_cast<std::size_t>(t)];
            if (left <= 0 || --left != 0) continue;
            left = -1;
            if (i->handlers_ & handler::kTimer) {
                i->on_timer(t);
                fired = true;
            }
        }
        if (fired && i->alive_) reindex(*i);
    }
}

void World::key_stage() {
    // Every held key, then every key pressed this frame, then every released one.
    const plat::Input& in = services_.input;
    for (KeyStage ks : {KeyStage::Held, KeyStage::Pressed, KeyStage::Released}) {
        for (int k = 0; k < plat::kKeyCount; ++k) {
            auto key = static_cast<plat::Key>(k);
            bool on = ks == KeyStage::Held ? in.held(key) : ks == KeyStage::Pressed ? in.pressed(key) : in.released(key);
            if (on) each_active(handler::kKey, [&](Instance& i) { i.on_key(ks, key); });
        }
    }
}

void World::move_by_speeds() {
    // After the frame handlers, so that overlaps are found where things stand at the end of the
    // frame's movement. Every active instance moves, one that a handler of this frame has just
    // set going too; each is re-indexed, as a handler may have moved it or changed its shape.
    for (Instance* i : active_list()) {
        i->x += i->hspeed;
        i->y += i->vspeed;
        reindex(*i);
    }
    for (Background& b : backgrounds_) {
        b.x += b.hspeed;
        b.y += b.vspeed;
    }
}

void World::overlap_stage() {
    // In creation order, each instance with overlap handlers takes its turn.
    for (Instance* a : stage_snapshot(active_overlapping()))
        if (a->alive_ && a->active_) overlap_turn(*a);
}

void World::overlap_turn(Instance& a) {
    run_overlaps(a);
    if (a.alive_) reindex(a);
}

void World::run_overlaps(Instance& a) {
    // One call per overlapping pair and handler; a pair that a handler has pulled apart is
    // looked at again before its call. One search finds what it meets of every kind it has a
    // handler for; only after a handler has run (and may have moved, made or removed things)
    // is it searched again.
    bool searched = false;
    for (const OverlapDef* o : registry_.def(a.kind_).all_overlaps) {
        if (!a.alive_ || !a.active_) return;
        if (!searched) {
            met_ = instances_place(a, a.x, a.y, kNoKind);
            searched = true;
        }
        for (Instance* b : met_) {
            if (!registry_.is_a(b->kind_, o->other)) continue;
            if (!a.alive_ || !a.active_) return;
            if (!b->alive_ || !b->active_ || !shapes_meet(a, a.x, a.y, *b)) continue;
            o->fn(a, *b);
            searched = false;
            if (b->alive_) reindex(*b);
        }
    }
}

void World::animate_and_watch_room_edges() {
    for (Instance* i : stage_snapshot()) {
        if (!i->alive_ || !i->active_ || i->sprite_index < 0) continue;
        if (i->image_speed != 0 && step_image(*i, i->frames()) && (i->handlers_ & handler::kAnimationEnd))
            i->on_animation_end();
        if (i->alive_ && (i->handlers_ & handler::kLeaveRoom) && i->sprite_index >= 0) watch_room_edge(*i);
        if (i->alive_) reindex(*i);
    }
}

void World::watch_room_edge(Instance& i) {
    const Box b = bbox_of(i, i.x, i.y);
    const bool outside = b.right <= 0 || b.left >= room_width() || b.bottom <= 0 || b.top >= room_height();
    if (outside && !i.outside_) {
        i.outside_ = true;
        i.on_leave_room();
    } else if (!outside) {
        i.outside_ = false;
    }
}

void World::end_frame() {
    // A room change asked for by any handler happens only now, when the frame is over.
    reclaim();
    if (pending_room_ >= 0) enter_room(pending_room_, pending_restart_);
}

} // namespace eng
