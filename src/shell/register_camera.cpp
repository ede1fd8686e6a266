/*
 * Registers the camera, the parallax and the menu camera target, none of them visible.
 */
#include "engine/kind.hpp"
#include "rooms/kind_traits.hpp"
#include "shell/camera.hpp"
#include "shell/register.hpp"
#include "shell/menu_camera.hpp"
#include "shell/parallax.hpp"
#include "shell/turn_marker.hpp"

namespace shell {

void register_camera_kinds(eng::KindRegistry& k) {
    k.add<obj_cameras>("obj_cameras").invisible().traits(traits::kPlaceable);
    k.add<obj_parallax_scrolling>("obj_parallax_scrolling").invisible().traits(traits::kPlaceable);
    // The markers come first, because the two overlap handlers below need the kinds this returns.
    // Each handler turns the menu camera target a different way.
    const TurnMarkers markers = register_turn_markers(k, kMenuCameraFamily);
    k.add<obj_menu_camera_controling_object>("obj_menu_camera_controling_object")
        .mask(kTurnMarkerSprite)
        .invisible()
        .overlap(markers.negative, &obj_menu_camera_controling_object::turn_negative)
        .overlap(markers.positive, &obj_menu_camera_controling_object::turn_positive);
}

} // namespace shell
