// Pictures the map editor shows where a sprite's first frame would mislead: art the game
// repeats over a piece's area, and the turn markers the game does not draw at all.
#pragma once

#include <SDL.h>

#include <filesystem>
#include <string>

namespace editor {

// `frame` (a sprite's first frame) repeated at its own size over w x h, as the game draws the
// gate, the exit and the electro bars; false when the picture cannot be written.
bool write_repeated(SDL_Surface* frame, int w, int h, const std::filesystem::path& out);

enum class Heading { Right, Left, Down, Up };

// A 16 x 16 marker: the family's colour, see-through, with a white arrow the way it sends a piece.
bool write_marker(unsigned rgb, Heading heading, const std::filesystem::path& out);

// The colour of the n-th family of markers: each family its own, the same in the guide.
unsigned family_colour(int n);

} // namespace editor
