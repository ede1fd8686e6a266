// Reads a PNG back for checking what was drawn, pixel by pixel.
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <ostream>
#include <string>
#include <vector>

namespace platform_fixture {

// Loads a PNG into a tightly packed RGBA byte array and answers questions about its pixels.
// Picture's constructor does all the SDL work and frees both surfaces, so later lookups touch only
// memory the object owns. A failed load leaves the size at zero, which ok() reports. Lookups
// outside the picture give a colour of -1s, which no real pixel can equal; that is why the
// channels are ints.
struct Rgb {
    int r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
    friend std::ostream& operator<<(std::ostream& os, const Rgb& c) {
        return os << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")";
    }
};

inline constexpr Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kYellow{255, 255, 0},
    kBlackPx{0, 0, 0}, kWhitePx{255, 255, 255};

class Picture {
public:
    explicit Picture(const std::string& path) {
        SDL_Surface* loaded = IMG_Load(path.c_str());
        if (!loaded) return;
        // RGBA32 means R, G, B, A in memory order on any machine, so at() can read the bytes
        // directly.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        if (!rgba) return;
        w_ = rgba->w;
        h_ = rgba->h;
        pixels_.resize(static_cast<std::size_t>(w_) * h_ * 4);
        for (int y = 0; y < h_; ++y) {
            // Surface rows may be padded, hence pitch here and w_ * 4 in the packed copy.
            const auto* row = static_cast<const unsigned char*>(rgba->pixels) + y * rgba->pitch;
            std::copy(row, row + w_ * 4, pixels_.begin() + static_cast<std::ptrdiff_t>(y) * w_ * 4);
        }
        SDL_FreeSurface(rgba);
    }
    bool ok() const { return w_ > 0; }
    int width() const { return w_; }
    int height() const { return h_; }
    Rgb at(int x, int y) const {
        if (x < 0 || y < 0 || x >= w_ || y >= h_) return Rgb{-1, -1, -1};
        const unsigned char* p = &pixels_[(static_cast<std::size_t>(y) * w_ + x) * 4];
        return Rgb{p[0], p[1], p[2]};
    }
    // The smallest box holding every pixel of this colour; false when there is none.
    bool bounds_of(Rgb c, int& x0, int& y0, int& x1, int& y1) const {
        // Both corners are inclusive: a lone match at (3, 5) gives 3, 5, 3, 5.
        x0 = y0 = 1 << 30;
        x1 = y1 = -1;
        for (int y = 0; y < h_; ++y) {
            for (int x = 0; x < w_; ++x) {
                if (at(x, y) == c) {
                    x0 = std::min(x0, x);
                    y0 = std::min(y0, y);
                    x1 = std::max(x1, x);
                    y1 = std::max(y1, y);
                }
            }
        }
        return x1 >= 0;
    }

private:
    int w_ = 0, h_ = 0;
    std::vector<unsigned char> pixels_;
};

} // namespace platform_fixture
