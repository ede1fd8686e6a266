// asset_sheet ASSETS_DIR OUT_PREFIX: contact sheets for looking at the built assets.
//
//   OUT_PREFIX-sprites.png  every sprite at 1x and 2x, and again at 2x with its collision
//                           box (magenta) and origin (cyan) marked
//   OUT_PREFIX-fonts.png    every font at its size, shadowed as the game draws text
//   OUT_PREFIX-sounds.png   every sound's waveform with its length and peak
//
// Art is judged by eye; this only puts all of it on one page.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <string>

#include "platform/assets.hpp"
#include "synth/wav.hpp"

namespace {

constexpr int kSheetWidth = 1500;
constexpr int kPad = 8;

// A page filled from left to right in rows. Callers ask place() for a cell, draw into the surface
// at the point it returns, and finish with save(), after which the surface is gone. The height
// given at the start is only room to work in, as save() cuts the page to the rows used.
struct Sheet {
    SDL_Surface* surface = nullptr;
    int x = kPad, y = kPad, row_h = 0;

    explicit Sheet(int height) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, kSheetWidth, height, 32, SDL_PIXELFORMAT_RGBA32);
        // A quiet checker, so that both dark and light art stand out and transparency shows.
        for (int ty = 0; ty < height; ty += 8) {
            for (int tx = 0; tx < kSheetWidth; tx += 8) {
                SDL_Rect r{tx, ty, 8, 8};
                const Uint8 v = ((tx / 8 + ty / 8) % 2) ? 92 : 104;
                SDL_FillRect(surface, &r, SDL_MapRGBA(surface->format, v, v, static_cast<Uint8>(v + 6), 255));
            }
        }
    }
    // Writes the used part of the sheet to a PNG and frees it; IMG_SavePNG's status.
    int save(const std::string& out) {
        // The checker makes every pixel opaque, so this blit, which blends by alpha, carries the
        // colours over unchanged.
        SDL_Rect keep{0, 0, kSheetWidth, used_height()};
        SDL_Surface* cut = SDL_CreateRGBSurfaceWithFormat(0, keep.w, keep.h, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_BlitSurface(surface, &keep, cut, nullptr);
        const int rc = IMG_SavePNG(cut, out.c_str());
        SDL_FreeSurface(cut);
        SDL_FreeSurface(surface);
        surface = nullptr;
        return rc;
    }
    // Reserves a w x h cell, wrapping to a new row when the line is full.
    SDL_Point place(int w, int h) {
        // A cell of 200 at x 1300 would end at 1508 with its margin, so it moves to the next row.
        // A cell too wide for any row stays put when it is the first one, since wrapping would
        // only leave an empty row.
        if (x + w + kPad > kSheetWidth && x > kPad) {
            x = kPad;
            y += row_h + kPad;
            row_h = 0;
        }
        SDL_Point p{x, y};
        x += w + kPad * 2;
        // The tallest cell sets how far down the next row begins.
        row_h = std::max(row_h, h);
        return p;
    }
    int used_height() const { return y + row_h + kPad; }
};

// Overwrites the pixels instead of blending, so the colour's alpha replaces what was there.
void fill(SDL_Surface* s, int x, int y, int w, int h, SDL_Color c) {
    SDL_Rect r{x, y, w, h};
    SDL_FillRect(s, &r, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
}

// The lines lie inside the rectangle: the last row is y + h - 1, so a frame drawn round a box
// covers the box's own edge pixels.
void outline(SDL_Surface* s, int x, int y, int w, int h, SDL_Color c) {
    fill(s, x, y, w, 1, c);
    fill(s, x, y + h - 1, w, 1, c);
    fill(s, x, y, 1, h, c);
    fill(s, x + w - 1, y, 1, h, c);
}

// Draws the text in black one pixel lower, then in its colour on top. A null font draws nothing,
// which lets the sheets be made without labels.
void text(SDL_Surface* dst, TTF_Font* font, const std::string& t, int x, int y, SDL_Color colour = {255, 255, 255, 255}) {
    if (!font || t.empty()) return;
    for (int pass = 0; pass < 2; ++pass) {
        SDL_Surface* s = TTF_RenderUTF8_Solid(font, t.c_str(), pass == 0 ? SDL_Color{0, 0, 0, 255} : colour);
        if (!s) return;
        SDL_Rect r{x, y + (pass == 0 ? 1 : 0), 0, 0};
        SDL_BlitSurface(s, nullptr, dst, &r);
        SDL_FreeSurface(s);
    }
}

void blit_scaled(SDL_Surface* src, SDL_Rect from, SDL_Surface* dst, int x, int y, int scale) {
    SDL_Rect to{x, y, from.w * scale, from.h * scale};
    SDL_BlitScaled(src, &from, dst, &to);
}

// Each sprite gets a caption and up to three strips: 1x, 2x, and 2x with marks. One that cannot be
// loaded is named on the error stream and takes no cell; the result reports only whether the sheet
// was saved.
int sprite_sheet(const plat::Manifest& m, TTF_Font* label, const std::string& out) {
    Sheet sheet(6000);
    for (const auto& s : m.sprites()) {
        SDL_Surface* raw = IMG_Load((m.dir() / s.image).string().c_str());
        if (!raw) {
            std::cerr << "asset_sheet: " << s.name << ": " << IMG_GetError() << "\n";
            continue;
        }
        SDL_Surface* img = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(raw);
        // Blending lets the checker show through the transparent parts.
        SDL_SetSurfaceBlendMode(img, SDL_BLENDMODE_BLEND);
        const int gap = 2;
        const int strip1 = s.frames * (s.width + gap);
        // Large art is shown once at 1x, without the doubled strips or the marks, to keep the page
        // manageable.
        const bool big = s.width > 200 || s.height > 150;
        const int scale = big ? 1 : 2;
        // Three frames 16 wide make a strip of 3 * 18 = 54. The doubled strips take 108 each, so
        // the cell is 54 * 5 + 16 = 286. The minimum of 180 leaves a narrow sprite some room for
        // its caption.
        const int w = std::max(big ? strip1 : strip1 * 5 + 2 * kPad, 180);
        const int h = 14 + s.height * scale + 4;
        const SDL_Point p = sheet.place(w, h);
        char caption[160];
        std::snprintf(caption, sizeof caption, "%s %dx%d x%d", s.name.c_str(), s.width, s.height, s.frames);
        text(sheet.surface, label, caption, p.x, p.y);
        const int top = p.y + 14;
        for (int f = 0; f < s.frames; ++f) {
            const SDL_Rect frame{f * s.width, 0, s.width, s.height};
            blit_scaled(img, frame, sheet.surface, p.x + f * (s.width + gap), top, 1);
            if (big) continue;
            // For that same strip of 54, the plain 2x copy starts at 62 and the marked one at 178,
            // with 36 between frames.
            const int x2 = p.x + strip1 + kPad + f * (s.width + gap) * 2;
            blit_scaled(img, frame, sheet.surface, x2, top, 2);
            const int x3 = p.x + strip1 * 3 + kPad * 2 + f * (s.width + gap) * 2;
            blit_scaled(img, frame, sheet.surface, x3, top, 2);
            // The box's edges are inclusive, hence the + 1: left 2 and right 13 cover 12 pixels,
            // drawn 24 wide.
            outline(sheet.surface, x3 + s.bbox_left * 2, top + s.bbox_top * 2, (s.bbox_right - s.bbox_left + 1) * 2,
                    (s.bbox_bottom - s.bbox_top + 1) * 2, {255, 0, 255, 255});
            // Doubled before it is cut to a whole number, so an origin of 7.5 lands on 15 and not
            // on 14.
            const int ox = x3 + static_cast<int>(s.xorigin * 2), oy = top + static_cast<int>(s.yorigin * 2);
            fill(sheet.surface, ox - 3, oy, 7, 1, {0, 255, 255, 255});
            fill(sheet.surface, ox, oy - 3, 1, 7, {0, 255, 255, 255});
        }
        SDL_FreeSurface(img);
    }
    return sheet.save(out);
}

int font_sheet(const plat::Manifest& m, TTF_Font* label, const std::string& out) {
    Sheet sheet(2000);
    for (const auto& f : m.fonts()) {
        TTF_Font* font = TTF_OpenFont((m.dir() / f.file).string().c_str(), f.size);
        if (!font) continue;
        // Solid rendering has no grey edges, and mono hinting fits the glyphs to whole pixels for
        // it.
        TTF_SetFontHinting(font, TTF_HINTING_MONO);
        const int h = 14 + TTF_FontLineSkip(font) + 4;
        // This width fills a row, so every font gets a line to itself.
        const SDL_Point p = sheet.place(kSheetWidth - 3 * kPad, h);
        fill(sheet.surface, p.x, p.y, kSheetWidth - 3 * kPad, h, {28, 26, 43, 255});
        text(sheet.surface, label, f.name + "  (" + f.file + ", " + std::to_string(f.size) + ")", p.x + 2, p.y);
        text(sheet.surface, font, "LEVEL 12  Níveis ¡Olá! ¿Qué? ç ã õ é ñ Í  The Milky-Stones", p.x + 2, p.y + 14);
        TTF_CloseFont(font);
    }
    return sheet.save(out);
}

int sound_sheet(const plat::Manifest& m, TTF_Font* label, const std::string& out) {
    Sheet sheet(3000);
    const int plot_w = kSheetWidth - 3 * kPad, plot_h = 90;
    for (const auto& s : m.sounds()) {
        std::string error;
        const auto pcm = synth::read_wav(m.dir() / s.file, error);
        // The cell is reserved before the sound is judged, so an unreadable or empty one still
        // shows up, as a reddish line with the reason.
        const SDL_Point p = sheet.place(plot_w, 14 + plot_h);
        if (!pcm || pcm->samples.empty()) {
            text(sheet.surface, label, s.name + ": " + (pcm ? "empty" : error), p.x, p.y, {255, 120, 120, 255});
            continue;
        }
        int peak = 0;
        for (auto v : pcm->samples) peak = std::max(peak, std::abs(static_cast<int>(v)));
        const double seconds = static_cast<double>(pcm->samples.size()) / pcm->rate;
        char caption[200];
        // The floor of 1 keeps the logarithm away from zero: pure silence reads -90.3 dBFS, and a
        // peak of 16384 reads -6.0.
        std::snprintf(caption, sizeof caption, "%s  %.3f s  peak %.1f dBFS", s.name.c_str(), seconds,
                      20.0 * std::log10(std::max(peak, 1) / 32767.0));
        text(sheet.surface, label, caption, p.x, p.y);
        const int top = p.y + 14, mid = top + plot_h / 2;
        fill(sheet.surface, p.x, top, plot_w, plot_h, {20, 20, 32, 255});
        fill(sheet.surface, p.x, mid, plot_w, 1, {70, 70, 100, 255});
        const std::size_t n = pcm->samples.size();
        for (int x = 0; x < plot_w; ++x) {
            // Each column covers its share of the samples: 147600 samples over 1476 columns give
            // 100 apiece. When there are fewer samples than columns, a + 1 makes sure each column
            // still has one to show.
            const std::size_t a = n * x / plot_w, b = std::max(a + 1, n * (x + 1) / plot_w);
            // Starting both at 0 ties every bar to the centre line, even where all its samples lie
            // on one side.
            int lo = 0, hi = 0;
            for (std::size_t i = a; i < b && i < n; ++i) {
                lo = std::min<int>(lo, pcm->samples[i]);
                hi = std::max<int>(hi, pcm->samples[i]);
            }
            // The screen's y grows downwards, so the highest sample gives the top of the bar:
            // 16384 * 45 / 32768 puts it 22 pixels above the middle.
            const int y0 = mid - hi * (plot_h / 2) / 32768, y1 = mid - lo * (plot_h / 2) / 32768;
            fill(sheet.surface, p.x + x, y0, 1, std::max(1, y1 - y0 + 1), {90, 190, 230, 255});
        }
        // A tick every second shows the length at a glance.
        for (int t = 1; t < seconds; ++t) fill(sheet.surface, p.x + static_cast<int>(plot_w * t / seconds), top, 1, 4, {255, 230, 150, 255});
    }
    return sheet.save(out);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: asset_sheet ASSETS_DIR OUT_PREFIX\n";
        return 2;
    }
    plat::Manifest m;
    try {
        m = plat::Manifest::load(argv[1]);
    } catch (const std::exception& e) {
        std::cerr << "asset_sheet: " << e.what() << "\n";
        return 1;
    }
    // Not fatal: label stays null, and the sprites and waveforms are still drawn.
    if (TTF_Init() != 0) std::cerr << "asset_sheet: no font library, sheets without labels\n";
    TTF_Font* label = nullptr;
    for (const auto& f : m.fonts()) {
        // Takes the first matching font that opens at size 12, and goes on looking if one does
        // not.
        if (f.file.find("Terminus") != std::string::npos) label = TTF_OpenFont((m.dir() / f.file).string().c_str(), 12);
        if (label) break;
    }
    const std::string prefix = argv[2];
    int rc = sprite_sheet(m, label, prefix + "-sprites.png");
    // Combining with |= runs every sheet even after a failure and keeps any nonzero status.
    rc |= font_sheet(m, label, prefix + "-fonts.png");
    rc |= sound_sheet(m, label, prefix + "-sounds.png");
    if (rc != 0) std::cerr << "asset_sheet: could not write the sheets: " << IMG_GetError() << "\n";
    return rc != 0;
}
