// Turn-around markers: placed kinds without behaviour that movers read by overlap. Each moving
// family has its own pair, obj_turn_<family>_positive (sends the mover right or down) and
// obj_turn_<family>_negative (left or up), so one family's markers never turn another's.
#pragma once

#include <string>
#include <string_view>

#include "engine/instance.hpp"
#include "engine/kind.hpp"

namespace shell {

// The parent of every marker kind, so a query or the dump can find them all at once.
struct par_turn_marker : eng::Instance {
};
// Every family's markers share this class; tell them apart by kind name, not by kind_of<>.
struct obj_turn_marker : par_turn_marker {};

inline constexpr const char* kTurnMarkerParent = "par_turn_marker";
// The shape of a marker: the designer sizes it in the map; unseen in the game.
inline constexpr const char* kTurnMarkerSprite = "sp_turn_marker";

struct TurnMarkers {
    std::string positive, negative;
};

// The two kind names of a family ("blade" gives obj_turn_blade_positive and ..._negative).
TurnMarkers turn_markers(std::string_view family);

// Registers the family's pair (and the parent kind, once), both with `traits`. Returns their
// names for the movers' overlap tables.
TurnMarkers register_turn_markers(eng::KindRegistry& k, std::string_view family, eng::Traits traits = 0);

} // namespace shell
