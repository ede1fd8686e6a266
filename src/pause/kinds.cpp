#include "engine/kind.hpp"
#include "pause/pause_menu.hpp"
#include "pause/pause_sign.hpp"
#include "pause/register.hpp"
#include "rooms/kind_traits.hpp"

namespace pausing {

void register_pause_kinds(eng::KindRegistry& k) {
    // The sign sits over the level's own overlays; the menu over everything but the fades.
    k.add<obj_DRAW_pause_sign>("obj_DRAW_pause_sign").depth(-1000).traits(traits::kNotInPreview);
    k.add<obj_pause_button>("obj_pause_button").sprite("sp_pause_sign").depth(-1000);
    k.add<obj_pause_menu>("obj_pause_menu").depth(-90000);
}

} // namespace pausing
