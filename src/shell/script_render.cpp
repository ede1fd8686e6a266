#include "shell/script_render.hpp"

#include <algorithm>
#include <vector>

#include "rooms/kind_traits.hpp"

namespace shell {

namespace {

// How far beyond the view and the box the pieces that never sleep go on alone. Until the next
// pass, 11 frames on, the box at its fastest fall (a little over 10 units a frame) covers
// about 112 of it, and the view only follows the box. Much more keeps a tall room's next
// screen of pieces running for nothing: 200 leaves the band that runs (the view and this
// much above and below, 670 units) a little shorter than one level.
constexpr double kQuietBeyond = 200;

} // namespace

void script_render(eng::World& w) {
    const eng::KindRegistry& kinds = w.registry();
    // The kinds that never sleep are woken again at once: they are left awake, so that one
    // coasting far away goes on doing so.
    std::vector<bool> wakes(kinds.size(), false);
    for (eng::KindId k : kinds.kinds_with(traits::kNeverSleeps))
        for (eng::KindId d : kinds.def(k).descendants) wakes[static_cast<std::size_t>(d)] = true;
    for (eng::KindId k : kinds.kinds_with(traits::kSleepsFarAway))
        for (eng::KindId d : kinds.def(k).descendants)
            if (!wakes[static_cast<std::size_t>(d)]) w.deactivate_exact_kind(d);
    for (eng::KindId k : kinds.kinds_with(traits::kNeverSleeps)) w.activate_kind(k);
    const eng::View& v = w.view();
    w.activate_region(v.x - 40, v.y - 40, v.w + 165, v.h + 80);

    // Far from the view and from every box, the pieces that act in every frame would do
    // nothing but move, turn at their markers and animate: the runtime carries them on alone.
    eng::Box near{v.x, v.y, v.x + v.w, v.y + v.h};
    for (eng::KindId k : kinds.kinds_with(traits::kPlayer))
        for (eng::Instance* box : w.all(k)) {
            const eng::Box b = box->bbox();
            near = {std::min(near.left, b.left), std::min(near.top, b.top), std::max(near.right, b.right),
                    std::max(near.bottom, b.bottom)};
        }
    for (eng::KindId k : kinds.kinds_with(traits::kCoastsFarAway))
        w.coast_outside(near.left - kQuietBeyond, near.top - kQuietBeyond, near.right - near.left + 2 * kQuietBeyond,
                        near.bottom - near.top + 2 * kQuietBeyond, k);
}

} // namespace shell
