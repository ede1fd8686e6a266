// What a kind is for the game's rules. Each kind declares its traits where it is registered
// (`.traits(traits::kHarmful)`); the rules ask the registry for the kinds that have a trait
// instead of keeping lists of names, so a new hazard is its definition and its art.
#pragma once

#include "engine/kind.hpp"

namespace traits {

// Breaks the box on touch.
inline constexpr eng::Traits kHarmful = 1u << 0;
// Its hit also places the hurt flash at the box (the crusher hides the box it catches).
inline constexpr eng::Traits kHurtFlash = 1u << 1;
// Put to sleep by the culling pass when far from the view, with every kind derived from it.
inline constexpr eng::Traits kSleepsFarAway = 1u << 2;
// Woken again by the culling pass even when a parent sleeps: a rising block frozen far from
// the view would leave its riders stranded.
inline constexpr eng::Traits kNeverSleeps = 1u << 3;
// The one the player steers: tips open for it, rising blocks carry it, and a locked preview
// shows a still stand-in in its place.
inline constexpr eng::Traits kPlayer = 1u << 4;
// Left out of a locked level's preview, which is only looked at: the box's controls and
// companions, the pause sign.
inline constexpr eng::Traits kNotInPreview = 1u << 5;
// Placed in a level's map by its designer: the map editor lists it with its fields, and offers
// its picture when the game draws it. Pieces that other pieces make (bullets, flashes, the
// box's eyes) and the screens' own kinds are not.
inline constexpr eng::Traits kPlaceable = 1u << 7;

} // namespace traits
