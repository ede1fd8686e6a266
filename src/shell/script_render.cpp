/*
 * Puts the sleeping kinds off first and wakes the region last, so pieces the view has left stay
 * asleep.
 */
#include "shell/script_render.hpp"

#include <vector>

#include "rooms/kind_traits.hpp"

namespace shell {

void script_render(eng::World& w) {
    const eng::KindRegistry& kinds = w.registry();
    // The kinds that never sleep are left awake.
    std::vector<bool> wakes(kinds.size(), false);
    // Descendants are marked too, so one that also descends from a sleeping kind is passed over
    // below.
    for (eng::KindId k : kinds.kinds_with(traits::kNeverSleeps))
        for (eng::KindId d : kinds.def(k).descendants) wakes[static_cast<std::size_t>(d)] = true;
    for (eng::KindId k : kinds.kinds_with(traits::kSleepsFarAway))
        for (eng::KindId d : kinds.def(k).descendants)
            if (!wakes[static_cast<std::size_t>(d)]) w.deactivate_exact_kind(d);
    for (eng::KindId k : kinds.kinds_with(traits::kNeverSleeps)) w.activate_kind(k);
    const eng::View& v = w.view();
    w.activate_region(v.x - 40, v.y - 40, v.w + 165, v.h + 80);
}

} // namespace shell
