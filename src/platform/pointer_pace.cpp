#include "platform/pointer_pace.hpp"

namespace plat {

namespace {
// More clicks than frames can carry (a stuck auto-clicker): the rest are dropped, not queued for ever.
constexpr std::size_t kMostWaiting = 64;
} // namespace

void PointerPace::begin_frame(Input& in) {
    changed_this_frame_ = false;
    std::deque<Step> steps;
    steps.swap(waiting_);
    for (const Step& s : steps) take(in, s);
}

void PointerPace::take(Input& in, const Step& s) {
    const bool change = s.kind != Step::Move && (s.kind == Step::Press) != in.pointer_held();
    if (!waiting_.empty() || (change && changed_this_frame_)) {
        // Moves in a row while waiting keep only the last place.
        if (s.kind == Step::Move && !waiting_.empty() && waiting_.back().kind == Step::Move) waiting_.back() = s;
        else if (waiting_.size() < kMostWaiting) waiting_.push_back(s);
        return;
    }
    in.set_pointer(s.x, s.y);
    if (!change) return;
    in.pointer_button(s.kind == Step::Press);
    changed_this_frame_ = true;
}

void PointerPace::release_now(Input& in) {
    waiting_.clear();
    if (in.pointer_held()) in.pointer_button(false);
}

} // namespace plat
