// Blocks of ground kept as pictures in the window. A block of ground, a ladder or a thin
// platform is dozens of copies of one small sprite; the window draws it once into a texture,
// in pieces no larger than about a screen so that a tall wall stays within what a GPU holds,
// and then copies each piece that the view shows in one go.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <tuple>

#include "platform/assets.hpp"
#include "platform/draw/canvas.hpp"

namespace plat {

class BlockCache {
public:
    BlockCache(const Manifest& assets, SDL_Renderer* renderer) : assets_(assets), renderer_(renderer) {}
    ~BlockCache() { flush(); }
    BlockCache(const BlockCache&) = delete;
    BlockCache& operator=(const BlockCache&) = delete;

    // Draws the block on the canvas, whose target is `target`; false when it cannot be kept as
    // a picture that looks like its copies (tinted, see-through, tiles of fractional size),
    // and the caller then draws it copy by copy.
    bool draw(draw::Canvas& canvas, SDL_Texture* target, int top, int inner, int frame, double x, double y,
              double tile_w, double tile_h, int cols, int rows, Color color, double alpha);
    void flush();

private:
    // One piece: its first row and column in the block, how many of each, and what it shows.
    using Key = std::tuple<int, int, int, int, int, int, int, int>; // top, inner, frame, cols, rows, scale x, y, top row
    SDL_Texture* piece(draw::Canvas& canvas, SDL_Texture* target, const Key& key, double tile_w, double tile_h);

    const Manifest& assets_;
    SDL_Renderer* renderer_;
    std::map<Key, SDL_Texture*> pieces_;
};

} // namespace plat
