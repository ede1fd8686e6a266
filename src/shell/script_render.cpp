#include "shell/script_render.hpp"

#include "rooms/kind_traits.hpp"

namespace shell {

void script_render(eng::World& w) {
    const eng::KindRegistry& kinds = w.registry();
    for (eng::KindId k : kinds.kinds_with(traits::kSleepsFarAway)) w.deactivate_kind(k);
    for (eng::KindId k : kinds.kinds_with(traits::kNeverSleeps)) w.activate_kind(k);
    const eng::View& v = w.view();
    w.activate_region(v.x - 40, v.y - 40, v.w + 165, v.h + 80);
}

} // namespace shell
