/*
 * Derives a family's two marker names from one stem and registers both as invisible kinds under a
 * shared parent, adding that parent only when the registry lacks it.
 */
#include "shell/turn_marker.hpp"

#include "engine/kind.hpp"

namespace shell {

TurnMarkers turn_markers(std::string_view family) {
    const std::string stem = "obj_turn_" + std::string(family);
    return {stem + "_positive", stem + "_negative"};
}

TurnMarkers register_turn_markers(eng::KindRegistry& k, std::string_view family, eng::Traits traits) {
    if (k.find(kTurnMarkerParent) == eng::kNoKind)
        k.add<par_turn_marker>(kTurnMarkerParent).mask(kTurnMarkerSprite).invisible();
    TurnMarkers names = turn_markers(family);
    // Only the pair receives `traits`; the parent is added without them, so it is the same
    // whichever family registers first.
    for (const std::string& name : {names.positive, names.negative})
        k.add<obj_turn_marker>(name).parent(kTurnMarkerParent).mask(kTurnMarkerSprite).invisible().traits(traits);
    return names;
}

} // namespace shell
