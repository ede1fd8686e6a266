// Backdrop layers drawn in bands: the cut into clear, opaque and blending rows, and that the
// software renderer paints exactly the pixels of one copy of each whole tile, in the picture
// and sticking out of it, at every scale; and a solid veil filled in place of its copy.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "platform/draw/alpha_bands.hpp"
#include "platform/draw/canvas.hpp"
#include "support/game_harness.hpp"

namespace {

using plat::draw::AlphaBand;
using plat::draw::alpha_bands;
using Kind = AlphaBand::Kind;

// One character a pixel: '.' clear, '#' opaque, '+' half see-through.
SDL_Surface* picture(const std::vector<std::string>& rows) {
    const int w = static_cast<int>(rows.front().size()), h = static_cast<int>(rows.size());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Uint8* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
            const char c = rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
            p[0] = static_cast<Uint8>(40 + 17 * x);
            p[1] = static_cast<Uint8>(200 - 9 * y);
            p[2] = static_cast<Uint8>(90 + 5 * (x + y));
            p[3] = c == '.' ? 0 : c == '#' ? 255 : 128;
        }
    return s;
}

std::vector<AlphaBand> bands_of(const std::vector<std::string>& rows, int min_rows, SDL_Rect area = {0, 0, 0, 0}) {
    SDL_Surface* s = picture(rows);
    if (area.w == 0) area = SDL_Rect{0, 0, s->w, s->h};
    auto bands = alpha_bands(*s, area, min_rows);
    SDL_FreeSurface(s);
    return bands;
}

} // namespace

namespace plat::draw {
inline void PrintTo(const AlphaBand& b, std::ostream* os) {
    *os << (b.kind == AlphaBand::Kind::Opaque ? "opaque " : b.kind == AlphaBand::Kind::Mixed ? "mixed " : "clear ")
        << b.w << "x" << b.h << "+" << b.x << "+" << b.y;
}
} // namespace plat::draw

TEST(AlphaBands, SkyRaggedEdgeAndGround) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        int min_rows;
        std::vector<AlphaBand> want;
    };
    const std::vector<Case> cases = {
        {"clear sky, a ragged edge narrowed to its ink, solid ground",
         {"......", "......", "..#...", ".##+..", "######", "######"}, 2,
         {{Kind::Mixed, 1, 2, 3, 2}, {Kind::Opaque, 0, 4, 6, 2}}},
        {"a short solid run blends with the rows around it",
         {"..+...", "######", "...+..", "......", "......"}, 2, {{Kind::Mixed, 0, 0, 6, 3}}},
        {"see-through everywhere is one band", {"++", "++"}, 1, {{Kind::Mixed, 0, 0, 2, 2}}},
        {"solid everywhere", {"##", "##"}, 8, {{Kind::Opaque, 0, 0, 2, 2}}},
        {"nothing to draw", {"...", "..."}, 1, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(bands_of(c.rows, c.min_rows), c.want) << c.name;
}

TEST(AlphaBands, AFrameOfAStripIsCutOnItsOwn) {
    // The second frame (columns 3 to 5) only: what the first holds does not count, and the
    // bands are told within the frame.
    const std::vector<std::string> strip = {"##....", "##..#.", "####+."};
    EXPECT_EQ(bands_of(strip, 1, SDL_Rect{3, 0, 3, 3}), (std::vector<AlphaBand>{{Kind::Mixed, 0, 1, 2, 2}}));
    EXPECT_TRUE(bands_of(strip, 1, SDL_Rect{4, 0, 3, 3}).empty()) << "reaches past the picture";
}

namespace {

// A backdrop drawn tiled by the canvas and by plain copies of the whole tile, on two software
// renderers over the same busy picture.
class BandedTiles : public ::testing::Test {
protected:
    void SetUp() override {
        // 8 clear rows, a ragged blending edge, 8 solid rows and a blending foot: every kind of
        // band, with half see-through pixels where the two ways of blending round apart.
        std::vector<std::string> rows(8, "..........");
        rows.insert(rows.end(), {"...+#.....", "..+##+....", ".+####++..", "+########+"});
        rows.insert(rows.end(), 8, "##########");
        rows.insert(rows.end(), {"#+#+#+#+#+", "+.+.+.+.+."});
        SDL_Surface* art = picture(rows);
        ASSERT_EQ(IMG_SavePNG(art, (dir_.path() / "sp_layer.png").c_str()), 0);
        SDL_FreeSurface(art);
        SDL_Surface* veil = picture({"######", "######", "######", "######"});
        SDL_FillRect(veil, nullptr, SDL_MapRGBA(veil->format, 30, 200, 90, 255));
        ASSERT_EQ(IMG_SavePNG(veil, (dir_.path() / "sp_veil.png").c_str()), 0);
        SDL_FreeSurface(veil);
        std::ofstream(dir_.path() / "manifest.json")
            << R"({"sprites": {"sp_layer": {"image": "sp_layer.png", "frames": 1, "width": 10, "height": 22},)"
            << R"("sp_veil": {"image": "sp_veil.png", "frames": 1, "width": 6, "height": 4}}})";
        assets_ = plat::Manifest::load(dir_.path());
    }

    // The bytes of a w x h target after drawing the layer tiled at (x, y) in a view of `scale`
    // pixels a unit, by the canvas or by whole copies.
    std::vector<Uint8> draw(int w, int h, double scale, double x, double y, bool canvas) {
        return paint(w, h, [&](SDL_Renderer* r) {
            const plat::Rect view{0, 0, w / scale, h / scale};
            if (canvas) {
                plat::draw::Canvas c(assets_, r, w, h);
                c.set_view(view);
                c.draw_sprite_tiled(0, 0, x, y, true, false, plat::kWhite, 1);
                return;
            }
            SDL_Texture* t = texture(r, "sp_layer.png");
            const SDL_Rect src{0, 0, 10, 22};
            // Corners placed as the canvas places them, from the world grid.
            const double sx = w / view.w, sy = h / view.h;
            for (double tx = x + std::floor((view.x - x) / 10) * 10; tx < view.x + view.w; tx += 10) {
                const float left = static_cast<float>(tx * sx), top = static_cast<float>(y * sy);
                const SDL_FRect dst{left, top, static_cast<float>((tx + 10) * sx) - left, static_cast<float>((y + 22) * sy) - top};
                SDL_RenderCopyF(r, t, &src, &dst);
            }
            SDL_DestroyTexture(t);
        });
    }

    // The same for the solid veil drawn once at (x, y), stretched and tinted.
    std::vector<Uint8> veil(int w, int h, double x, double y, double stretch, plat::Color tint, double alpha, bool canvas) {
        return paint(w, h, [&](SDL_Renderer* r) {
            if (canvas) {
                plat::draw::Canvas c(assets_, r, w, h);
                c.set_view(plat::Rect{0, 0, static_cast<double>(w), static_cast<double>(h)});
                c.draw_sprite(1, 0, x, y, stretch, stretch, 0, tint, alpha);
                return;
            }
            SDL_Texture* t = texture(r, "sp_veil.png");
            SDL_SetTextureColorMod(t, tint.r, tint.g, tint.b);
            SDL_SetTextureAlphaMod(t, static_cast<Uint8>(std::lround(alpha * 255)));
            const SDL_Rect src{0, 0, 6, 4};
            const SDL_FRect dst{static_cast<float>(x), static_cast<float>(y), static_cast<float>(6 * stretch),
                                static_cast<float>(4 * stretch)};
            SDL_RenderCopyF(r, t, &src, &dst);
            SDL_DestroyTexture(t);
        });
    }

    SDL_Texture* texture(SDL_Renderer* r, const char* file) {
        SDL_Surface* art = IMG_Load((dir_.path() / file).c_str());
        SDL_Texture* t = SDL_CreateTextureFromSurface(r, art);
        SDL_FreeSurface(art);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        return t;
    }

    template <typename Draw>
    std::vector<Uint8> paint(int w, int h, const Draw& what) {
        SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        for (int py = 0; py < h; ++py)
            for (int px = 0; px < w; ++px)
                static_cast<Uint32*>(target->pixels)[py * target->pitch / 4 + px] =
                    0xff000000u | static_cast<Uint32>((px * 53 + py * 29) & 255) << 16 |
                    static_cast<Uint32>((px * 7 ^ py * 13) & 255) << 8 | static_cast<Uint32>((px + py * 3) * 11 & 255);
        SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
        what(r);
        SDL_RenderPresent(r);
        SDL_DestroyRenderer(r);
        std::vector<Uint8> bytes(static_cast<std::size_t>(h) * w * 4);
        for (int py = 0; py < h; ++py)
            std::memcpy(&bytes[static_cast<std::size_t>(py) * w * 4], static_cast<Uint8*>(target->pixels) + py * target->pitch,
                        static_cast<std::size_t>(w) * 4);
        SDL_FreeSurface(target);
        return bytes;
    }

    testing_support::TempDir dir_;
    plat::Manifest assets_;
};

} // namespace

TEST_F(BandedTiles, PaintExactlyWhatWholeCopiesPaint) {
    struct Case {
        const char* name;
        double scale, x, y;
    };
    const std::vector<Case> cases = {
        {"scale 1, sticking out left and right", 1, -3, 4},
        {"scale 2, the middle tiles inside, the ends out", 2, -4, 3},
        {"scale 2, out at the top", 2, 1, -5},
        {"scale 2, out at the bottom", 2, 2, 20},
        {"scale 4", 4, -7, 1},
        {"scale 3, which is drawn whole", 3, -2, 1},
        {"half-unit offsets", 2, -3.5, 2.5},
    };
    for (const Case& c : cases) {
        const int w = static_cast<int>(40 * c.scale), h = static_cast<int>(30 * c.scale);
        EXPECT_TRUE(draw(w, h, c.scale, c.x, c.y, true) == draw(w, h, c.scale, c.x, c.y, false)) << c.name;
    }
}

TEST_F(BandedTiles, ASolidVeilFilledPaintsWhatItsCopyPaints) {
    struct Case {
        const char* name;
        double x, y, stretch;
        plat::Color tint;
        double alpha;
    };
    const std::vector<Case> cases = {
        {"half see-through, stretched over the picture", 0, 0, 10, plat::kWhite, 0.5},
        {"tinted and faint", 3.5, 2.25, 4, {200, 120, 255}, 0.2},
        {"solid", 5, 5, 3, plat::kWhite, 1},
        {"1:1, which is copied", 4, 4, 1, plat::kWhite, 0.5},
        {"sticking out, which is copied", -7, 3, 5, plat::kWhite, 0.6},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(veil(60, 40, c.x, c.y, c.stretch, c.tint, c.alpha, true) ==
                    veil(60, 40, c.x, c.y, c.stretch, c.tint, c.alpha, false))
            << c.name;
}
