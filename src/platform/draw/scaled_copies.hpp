// Sprite frames kept enlarged to the drawing scale, pixel for pixel. The software renderer
// enlarges a frame that sticks out of the picture into a scratch picture on every copy; a
// backdrop layer does that every frame, and a kept enlargement spares it.
#pragma once

#include <SDL.h>

#include <vector>

namespace plat::draw {

class ScaledCopies {
public:
    explicit ScaledCopies(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~ScaledCopies() { flush(); }
    ScaledCopies(const ScaledCopies&) = delete;
    ScaledCopies& operator=(const ScaledCopies&) = delete;

    // The part `src` of `texture` enlarged `scale` times, made as the renderer itself enlarges
    // a copy; null when it cannot be made or would be too large to keep.
    SDL_Texture* get(SDL_Texture* texture, const SDL_Rect& src, int scale);
    // Needed whenever the textures the copies were made from go.
    void flush();

private:
    struct Entry {
        SDL_Texture* source;
        SDL_Rect src;
        int scale;
        SDL_Texture* copy;
    };
    SDL_Renderer* renderer_;
    std::vector<Entry> entries_; // the most recently used last
};

} // namespace plat::draw
