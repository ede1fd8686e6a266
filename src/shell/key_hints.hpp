// The key or pad button beside a text that speaks of tapping or of an on-screen button, for a
// player on a keyboard or a pad: the words stay as they are, the picture says which key does it.
#pragma once

#include "engine/world.hpp"

namespace shell {

enum class KeyHint {
    Start, // Enter, the pad's A
    Climb, // L, the pad's X
    Pause, // Escape, the pad's Start
};

// The picture for `hint` on the device the player pressed last; -1 for a pointer, a finger, or
// before any press (or when the art is missing).
int key_hint_sprite(eng::World& w, KeyHint hint);

// The hint's width in overlay units at scale 1; 0 when there is none to draw.
double key_hint_width(eng::World& w, KeyHint hint);

// Draws the hint in the overlay with its left edge at `left` and its middle at `middle_y`.
void draw_key_hint(eng::World& w, KeyHint hint, double left, double middle_y, double alpha = 1);

} // namespace shell
