// Copies scaled far beyond the picture, as a collected stone's burst grows to fifty times its
// size while it turns: the software renderer must not build more than the picture can show,
// and what it shows must be what the whole copy would have shown.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

#include "platform/draw/canvas.hpp"
#include "support/game_harness.hpp"

namespace {

long peak_kib() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

class BigCopies : public ::testing::Test {
protected:
    void SetUp() override {
        // A 128-pixel frame of busy colours, clear in one corner and half see-through in
        // another, so a shifted or mis-sampled texel shows.
        SDL_Surface* art = SDL_CreateRGBSurfaceWithFormat(0, 128, 128, 32, SDL_PIXELFORMAT_RGBA32);
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 128; ++x) {
                Uint8* p = static_cast<Uint8*>(art->pixels) + y * art->pitch + x * 4;
                p[0] = static_cast<Uint8>(x * 37 + y * 11);
                p[1] = static_cast<Uint8>(y * 23 ^ x * 5);
                p[2] = static_cast<Uint8>((x + y) * 13);
                p[3] = x < 20 && y < 20 ? 0 : x > 100 && y > 100 ? 128 : 255;
            }
        ASSERT_EQ(IMG_SavePNG(art, (dir_.path() / "sp_big.png").c_str()), 0);
        SDL_FreeSurface(art);
        std::ofstream(dir_.path() / "manifest.json")
            << R"({"sprites": {"sp_big": {"image": "sp_big.png", "frames": 1, "width": 128, "height": 128,)"
            << R"( "xorigin": 64, "yorigin": 64}}})";
        assets_ = plat::Manifest::load(dir_.path());
    }

    // The bytes of a w x h software picture after `draw` on a canvas over it.
    std::vector<Uint32> paint(int w, int h, const std::function<void(plat::draw::Canvas&)>& draw) {
        SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(target, nullptr, 0xff204060u);
        SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
        {
            plat::draw::Canvas c(assets_, r, w, h);
            draw(c);
        }
        SDL_RenderPresent(r);
        SDL_DestroyRenderer(r);
        std::vector<Uint32> pixels(static_cast<std::size_t>(w) * h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                pixels[static_cast<std::size_t>(y) * w + x] = static_cast<Uint32*>(target->pixels)[y * target->pitch / 4 + x];
        SDL_FreeSurface(target);
        return pixels;
    }

    testing_support::TempDir dir_;
    plat::Manifest assets_;
};

} // namespace

TEST_F(BigCopies, TheWholeBurstNeverBuildsMoreThanThePictureShows) {
    // The burst at 960 x 540: half a size more and six degrees further round each frame, up to
    // fifty times, fading. Built whole, its last copies alone take hundreds of megabytes.
    const long before = peak_kib();
    paint(960, 540, [](plat::draw::Canvas& c) {
        double scale = 0.5, angle = 0, alpha = 1;
        for (int frame = 0; frame < 100; ++frame) {
            scale += 0.5;
            angle -= 6;
            alpha -= 0.01;
            c.draw_sprite(0, 0, 480, 270, scale, scale, angle, plat::kWhite, alpha);
        }
    });
    const long grown_mib = (peak_kib() - before) / 1024;
    EXPECT_LT(grown_mib, 48) << "the picture itself is 2 MiB";
}

TEST_F(BigCopies, APartOfACopyPaintsWhatTheWholeCopyPaintsThere) {
    // The same copy on a small picture, where it is cut, and on a large one, where it is built
    // whole; the small picture is the window (ox, oy) of the large. A wrong texel, tint or
    // mirror shows as pixels found nowhere near their place in the whole copy.
    struct Case {
        const char* name;
        double x, xs, ys, angle, alpha;
        plat::Color tint;
        // The share of the window's pixels allowed to match none of the pixels around the same
        // place in the whole copy: the two ways round texel edges apart by a pixel.
        double most_apart;
    };
    const Case cases[] = {
        {"enlarged eight times", 150, 8, 8, 0, 1, plat::kWhite, 0},
        {"enlarged by an odd amount and mirrored", 150, -7.5, 6.25, 0, 1, plat::kWhite, 0},
        {"tinted and faint", 150, 9, 9, 0, 0.4, {255, 128, 64}, 0},
        {"its edge in the picture", -250, 6, 6, 0, 1, plat::kWhite, 0},
        {"turned", 150, 6, 6, -30, 1, plat::kWhite, 0.01},
        {"a quarter turn", 150, 6, 6, 90, 1, plat::kWhite, 0},
        {"barely turned", 150, 6, 6, 0.5, 1, plat::kWhite, 0.01},
        {"turned, its edge in the picture", -250, 6, 6, 20, 1, plat::kWhite, 0.01},
        {"turned, mirrored, tinted and faint", 150, -5, 7, 123, 0.6, {100, 255, 200}, 0.01},
    };
    constexpr int w = 320, h = 180, ox = 600, oy = 500, big_w = 1520, big_h = 1180;
    for (const Case& c : cases) {
        const auto draw_at = [&](double x, double y) {
            return [&c, x, y](plat::draw::Canvas& canvas) {
                canvas.draw_sprite(0, 0, x, y, c.xs, c.ys, c.angle, c.tint, c.alpha);
            };
        };
        const auto part = paint(w, h, draw_at(c.x, 100));
        const auto whole = paint(big_w, big_h, draw_at(c.x + ox, 100 + oy));
        int apart = 0, covered = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const Uint32 a = part[static_cast<std::size_t>(y) * w + x];
                bool any = false;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int yy = std::clamp(y + oy + dy, 0, big_h - 1), xx = std::clamp(x + ox + dx, 0, big_w - 1);
                        any = any || whole[static_cast<std::size_t>(yy) * big_w + xx] == a;
                    }
                if (!any) ++apart;
                if (a != 0xff204060u) ++covered;
            }
        EXPECT_GT(covered, w * h / 4) << c.name << ": the copy covers the window";
        EXPECT_LE(apart, c.most_apart * w * h) << c.name;
    }
}
