/*
 * Sorts the rows of a picture by their alpha and joins them into bands. Each row gets a kind from
 * row_kind, equal neighbours become runs, short runs turn Mixed, and the runs are merged again
 * before they become bands. Runs count y from the top of the surface, bands from the top left of
 * the area.
 */
#include "platform/draw/alpha_bands.hpp"

#include <algorithm>

namespace plat::draw {

namespace {

using Kind = AlphaBand::Kind;

// The pitch is in bytes and may exceed four times the width, so rows must be stepped by it. RGBA32
// puts alpha in the fourth byte on any machine.
const Uint8* alpha_at(const SDL_Surface& rgba, int x, int y) {
    return static_cast<const Uint8*>(rgba.pixels) + y * rgba.pitch + x * 4 + 3;
}

Kind row_kind(const SDL_Surface& rgba, const SDL_Rect& area, int y) {
    bool any_clear = false, any_solid = false;
    for (int x = area.x; x < area.x + area.w; ++x) {
        const Uint8 a = *alpha_at(rgba, x, y);
        if (a != 0 && a != 255) return Kind::Mixed;
        (a == 0 ? any_clear : any_solid) = true;
    }
    if (any_clear && any_solid) return Kind::Mixed;
    return any_solid ? Kind::Opaque : Kind::Clear;
}

struct Run {
    Kind kind;
    int y, h;
};

} // namespace

std::vector<AlphaBand> alpha_bands(const SDL_Surface& rgba, const SDL_Rect& area, int min_rows) {
    std::vector<AlphaBand> bands;
    if (rgba.format->format != SDL_PIXELFORMAT_RGBA32 || area.w <= 0 || area.h <= 0 || area.x < 0 || area.y < 0 ||
        area.x + area.w > rgba.w || area.y + area.h > rgba.h)
        return bands;

    std::vector<Run> runs;
    for (int y = area.y; y < area.y + area.h; ++y) {
        const Kind kind = row_kind(rgba, area, y);
        if (!runs.empty() && runs.back().kind == kind) ++runs.back().h;
        else runs.push_back(Run{kind, y, 1});
    }
    // Short clear or opaque runs are drawn with the blending rows around them.
    for (Run& run : runs)
        if (run.kind != Kind::Mixed && run.h < min_rows && runs.size() > 1) run.kind = Kind::Mixed;
    // Runs just turned Mixed may now touch others: Mixed 5, Clear 3, Mixed 4 with min_rows 8
    // become one band of 12 rows.
    std::vector<Run> merged;
    for (const Run& run : runs) {
        if (!merged.empty() && merged.back().kind == run.kind) merged.back().h += run.h;
        else merged.push_back(run);
    }

    for (const Run& run : merged) {
        if (run.kind == Kind::Clear) continue;
        AlphaBand band{run.kind, 0, run.y - area.y, area.w, run.h};
        if (run.kind == Kind::Mixed) {
            // Starts inside out, with right exclusive, so an area without ink leaves right <=
            // left.
            int left = area.x + area.w, right = area.x;
            for (int y = run.y; y < run.y + run.h; ++y)
                for (int x = area.x; x < area.x + area.w; ++x)
                    if (*alpha_at(rgba, x, y) != 0) {
                        left = std::min(left, x);
                        right = std::max(right, x + 1);
                    }
            // Happens when a short clear run had only opaque neighbours.
            if (right <= left) continue; // only clear rows after all
            band.x = left - area.x;
            band.w = right - left;
        }
        bands.push_back(band);
    }
    return bands;
}

} // namespace plat::draw
