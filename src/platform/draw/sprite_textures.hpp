// The manifest's sprite strips as textures of one renderer, each loaded on its first draw.
#pragma once

#include <SDL.h>

#include <vector>

#include "platform/assets.hpp"
#include "platform/draw/alpha_bands.hpp"

namespace plat::draw {

class SpriteTextures {
public:
    struct Strip {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0; // the whole strip
        bool opaque = false;       // no pixel lets anything through: drawn without blending
        // Every pixel the same solid colour (a dimming veil): drawn as a filled rectangle.
        bool uniform = false;
        SDL_Color colour{};
        // For a picture of one frame: its rows by what they let through (see alpha_bands).
        bool banded = false;
        std::vector<AlphaBand> bands;
    };

    SpriteTextures(const Manifest& assets, SDL_Renderer* renderer);
    ~SpriteTextures();
    SpriteTextures(const SpriteTextures&) = delete;
    SpriteTextures& operator=(const SpriteTextures&) = delete;

    // Null when the sprite is unknown or its image cannot be loaded (said once on stderr).
    const Strip* get(int sprite);
    void flush();

private:
    const Manifest& assets_;
    SDL_Renderer* renderer_;
    std::vector<Strip> strips_;
    std::vector<bool> broken_;
    bool warned_unknown_ = false;
};

} // namespace plat::draw
