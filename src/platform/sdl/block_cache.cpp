#include "platform/sdl/block_cache.hpp"

#include <algorithm>
#include <cmath>

namespace plat {

namespace {

// The largest piece side, in target pixels: a screen or so.
constexpr int kPieceSide = 1024;

bool whole(double v) { return v >= 1 && v <= 16 && std::floor(v) == v; }

// The whole number of pixels per unit a piece is drawn at. A window whose view does not
// divide it evenly draws at almost a whole scale (853 pixels for 426.67 units): the piece is
// drawn at the nearest whole scale and copied a hair smaller or larger, which moves a seam by
// at most one pixel from where a copy per tile would put it.
int piece_scale(double v) { return v >= 0.5 && v <= 16 ? std::max(1, static_cast<int>(std::lround(v))) : 0; }

} // namespace

void BlockCache::flush() {
    for (auto& [key, texture] : pieces_) SDL_DestroyTexture(texture);
    pieces_.clear();
}

SDL_Texture* BlockCache::piece(draw::Canvas& canvas, SDL_Texture* target, const Key& key, double tile_w,
                               double tile_h) {
    if (auto it = pieces_.find(key); it != pieces_.end()) return it->second;
    const auto [top, inner, frame, cols, rows, sx, sy, top_row] = key;
    const int w = static_cast<int>(cols * tile_w * sx), h = static_cast<int>(rows * tile_h * sy);
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    // Drawn with the canvas's own sprite drawing at the same scale, each copy on whole pixels,
    // so the picture holds exactly the pixels the copies would paint.
    const Rect space = canvas.space();
    const int cw = canvas.width(), ch = canvas.height();
    const SpriteInfo& info = assets_.sprites()[static_cast<std::size_t>(inner)];
    SDL_SetRenderTarget(renderer_, texture);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    canvas.set_size(w, h);
    canvas.set_view(Rect{0, 0, cols * tile_w, rows * tile_h});
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            canvas.draw_sprite(r == 0 && top_row ? top : inner, frame, c * tile_w + info.xorigin,
                               r * tile_h + info.yorigin, 1, 1, 0, kWhite, 1);
    canvas.set_size(cw, ch);
    canvas.set_view(space);
    SDL_SetRenderTarget(renderer_, target);
    pieces_.emplace(key, texture);
    return texture;
}

bool BlockCache::draw(draw::Canvas& canvas, SDL_Texture* target, int top, int inner, int frame, double x, double y,
                      double tile_w, double tile_h, int cols, int rows, Color color, double alpha) {
    if (color.r != 255 || color.g != 255 || color.b != 255 || alpha != 1 || cols <= 0 || rows <= 0) return false;
    if (inner < 0 || top < 0 || static_cast<std::size_t>(std::max(inner, top)) >= assets_.sprites().size()) return false;
    const SpriteInfo& info = assets_.sprites()[static_cast<std::size_t>(inner)];
    const SpriteInfo& top_info = assets_.sprites()[static_cast<std::size_t>(top)];
    // The top sprite must sit on the same grid as the inner one.
    if (top_info.xorigin != info.xorigin || top_info.yorigin != info.yorigin || top_info.width != info.width ||
        top_info.height != info.height || info.width != tile_w || info.height != tile_h)
        return false;
    const Rect& space = canvas.space();
    if (space.w <= 0 || space.h <= 0) return false;
    const double sx = canvas.width() / space.w, sy = canvas.height() / space.h;
    const int px_scale = piece_scale(sx), py_scale = piece_scale(sy);
    if (px_scale == 0 || py_scale == 0 || !whole(tile_w) || !whole(tile_h)) return false;
    const int piece_cols = std::max(1, static_cast<int>(kPieceSide / (tile_w * px_scale)));
    const int piece_rows = std::max(1, static_cast<int>(kPieceSide / (tile_h * py_scale)));
    const double left = x - info.xorigin, upper = y - info.yorigin;
    for (int r0 = 0; r0 < rows; r0 += piece_rows) {
        const int nr = std::min(piece_rows, rows - r0);
        const double py = upper + r0 * tile_h;
        if (py >= space.y + space.h || py + nr * tile_h <= space.y) continue; // out of view
        for (int c0 = 0; c0 < cols; c0 += piece_cols) {
            const int nc = std::min(piece_cols, cols - c0);
            const double px = left + c0 * tile_w;
            if (px >= space.x + space.w || px + nc * tile_w <= space.x) continue;
            const Key key{top, inner, frame, nc, nr, px_scale, py_scale, r0 == 0 ? 1 : 0};
            SDL_Texture* texture = piece(canvas, target, key, tile_w, tile_h);
            if (!texture) {
                // No room for the picture: this piece is drawn copy by copy.
                for (int r = r0; r < r0 + nr; ++r)
                    for (int c = c0; c < c0 + nc; ++c)
                        canvas.draw_sprite(r == 0 ? top : inner, frame, x + c * tile_w, y + r * tile_h, 1, 1, 0,
                                           color, alpha);
                continue;
            }
            // Its corners come from the world grid, as each copy's would.
            SDL_FRect dst{static_cast<float>((px - space.x) * sx), static_cast<float>((py - space.y) * sy),
                          static_cast<float>(nc * tile_w * sx), static_cast<float>(nr * tile_h * sy)};
            if (px_scale != sx || py_scale != sy) {
                // Pieces of a fractional size: each corner on a whole pixel, so that neighbours
                // meet without a gap however the renderer rounds.
                const double x0 = std::floor((px - space.x) * sx), y0 = std::floor((py - space.y) * sy);
                const double x1 = std::floor((px + nc * tile_w - space.x) * sx);
                const double y1 = std::floor((py + nr * tile_h - space.y) * sy);
                dst = SDL_FRect{static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0),
                                static_cast<float>(y1 - y0)};
            }
            canvas.count_draw();
            SDL_RenderCopyF(renderer_, texture, nullptr, &dst);
        }
    }
    return true;
}

} // namespace plat
