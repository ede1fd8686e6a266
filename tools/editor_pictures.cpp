/*
 * Builds small RGBA pictures in memory and writes them as PNG files. write_repeated tiles a given
 * frame over an area, while write_marker computes each pixel from an arrow shape defined in one
 * direction only. Both end in save, which also frees the surface they made.
 */
#include "editor_pictures.hpp"

#include <SDL_image.h>

#include <array>
#include <cstdlib>

namespace editor {

namespace {

constexpr int kMarker = 16;

// Takes over the surface: it is freed whether or not the write succeeds, so callers must not touch
// it afterwards.
bool save(SDL_Surface* s, const std::filesystem::path& out) {
    const bool ok = IMG_SavePNG(s, out.string().c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

void put(SDL_Surface* s, int x, int y, Uint32 colour) {
    if (x < 0 || y < 0 || x >= s->w || y >= s->h) return;
    // pitch counts bytes, and dividing by 4 turns it into 32-bit pixels to match the pointer type.
    static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] = colour;
}

// Is (x, y) on an arrow pointing right, in a 16 x 16 square?
bool on_right_arrow(int x, int y) {
    // An even square has no middle row, so distances are doubled to stay whole: rows 7 and 8 both
    // give 1.
    const int dy = std::abs(2 * y - (kMarker - 1)); // 1, 3, 5, ... away from the middle, doubled
    if (x >= 3 && x <= 9 && dy <= 1) return true;    // the shaft, two rows thick
    // The head narrows to the right: 12 rows at x = 8, down to 2 at the tip, x = 13.
    return x >= 8 && x <= 13 && dy <= 2 * (13 - x) + 1;
}

} // namespace

bool write_repeated(SDL_Surface* frame, int w, int h, const std::filesystem::path& out) {
    SDL_Surface* area = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!area) return false;
    // Copies alpha as it is instead of blending it with the empty area. The mode stays set on the
    // caller's frame, which is not freed here.
    SDL_SetSurfaceBlendMode(frame, SDL_BLENDMODE_NONE);
    // Copies start at the top left and the blit clips the last ones: a 16-wide frame over 40 lands
    // at 0, 16 and 32, the last cut to 8.
    for (int y = 0; y < h; y += frame->h)
        for (int x = 0; x < w; x += frame->w) {
            SDL_Rect at{x, y, frame->w, frame->h};
            SDL_BlitSurface(frame, nullptr, area, &at);
        }
    return save(area, out);
}

bool write_marker(unsigned rgb, Heading heading, const std::filesystem::path& out) {
    SDL_Surface* square = SDL_CreateRGBSurfaceWithFormat(0, kMarker, kMarker, 32, SDL_PIXELFORMAT_RGBA32);
    if (!square || SDL_LockSurface(square) != 0) return false;
    const Uint32 fill = SDL_MapRGBA(square->format, (rgb >> 16) & 0xff, (rgb >> 8) & 0xff, rgb & 0xff, 150);
    const Uint32 edge = SDL_MapRGBA(square->format, (rgb >> 16) & 0xff, (rgb >> 8) & 0xff, rgb & 0xff, 255);
    const Uint32 arrow = SDL_MapRGBA(square->format, 255, 255, 255, 255);
    const int last = kMarker - 1;
    // Each pixel looks up its place in the right-pointing arrow. Heading down, pixel (7, 13) asks
    // for (13, 7), which is the tip.
    for (int y = 0; y < kMarker; ++y)
        for (int x = 0; x < kMarker; ++x) {
            // The arrow drawn pointing right, turned to the heading.
            const std::array<int, 2> r = heading == Heading::Right ? std::array{x, y}
                                         : heading == Heading::Left ? std::array{last - x, y}
                                         : heading == Heading::Down ? std::array{y, x}
                                                                    : std::array{last - y, x};
            const bool border = x == 0 || y == 0 || x == last || y == last;
            put(square, x, y, on_right_arrow(r[0], r[1]) ? arrow : border ? edge : fill);
        }
    SDL_UnlockSurface(square);
    return save(square, out);
}

unsigned family_colour(int n) {
    static constexpr std::array<unsigned, 8> kColours = {0xe04040, 0xe08a20, 0xd0c020, 0x40b040,
                                                         0x20b0b0, 0x4070e0, 0xa050e0, 0xe050b0};
    // Colours repeat after eight, so families 0 and 8 share one.
    return kColours[static_cast<std::size_t>(n) % kColours.size()];
}

} // namespace editor
