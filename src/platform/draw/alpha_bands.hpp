// A picture cut into bands of rows by what its alpha lets through. Most of a backdrop layer is
// either empty sky or solid ground; only the rows in between need blending, and the renderer
// can skip the empty rows and copy the solid ones without reading what lies below.
#pragma once

#include <SDL.h>

#include <vector>

namespace plat::draw {

struct AlphaBand {
    enum class Kind { Clear, Opaque, Mixed };
    Kind kind = Kind::Mixed;
    // Within the rectangle it was cut from; a mixed band is narrowed to the columns that hold ink.
    int x = 0, y = 0, w = 0, h = 0;
    friend bool operator==(const AlphaBand&, const AlphaBand&) = default;
};

// The rectangle (x, y, w, h) of an RGBA32 surface as bands from top to bottom that together
// cover every pixel that is not fully clear. A run of clear or opaque rows shorter than
// min_rows joins the mixed rows around it, so that a ragged edge does not turn into a copy
// per row. Empty when the rectangle does not lie within the surface.
std::vector<AlphaBand> alpha_bands(const SDL_Surface& rgba, const SDL_Rect& area, int min_rows = 8);

} // namespace plat::draw
