/*
 * Loads sprite strips into textures on request and records what their pixels allow the drawing
 * code to skip. A request checks the number, returns a strip already loaded, or reads the image,
 * uploads it and inspects an RGBA copy for opacity, a single colour and alpha bands. Failures are
 * remembered by sprite number, so a bad image is tried and reported once.
 */
#include "platform/draw/sprite_textures.hpp"

#include <SDL_image.h>

#include <cstring>
#include <iostream>

namespace plat::draw {

namespace {

SDL_Surface* as_rgba(SDL_Surface* surface) { return SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0); }

// A format with neither alpha nor a palette is taken as opaque without a scan. Palette entries can
// carry alpha, so such images are judged by their converted pixels, and count as not opaque if the
// conversion failed.
bool fully_opaque(SDL_Surface* surface, const SDL_Surface* rgba) {
    if (!SDL_ISPIXELFORMAT_ALPHA(surface->format->format) && !surface->format->palette) return true;
    if (!rgba) return false;
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are stepped by pitch, which may be larger than width times 4.
        const Uint8* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x)
            if (row[x * 4 + 3] != 255) return false;
    }
    return true;
}

// True, with the colour, when every pixel is the same and solid.
bool one_solid_colour(const SDL_Surface* rgba, SDL_Color& colour) {
    if (!rgba || rgba->w <= 0 || rgba->h <= 0) return false;
    const Uint8* first = static_cast<const Uint8*>(rgba->pixels);
    if (first[3] != 255) return false;
    for (int y = 0; y < rgba->h; ++y) {
        const Uint8* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x)
            if (std::memcmp(row + x * 4, first, 4) != 0) return false;
    }
    colour = SDL_Color{first[0], first[1], first[2], 255};
    return true;
}

} // namespace

SpriteTextures::SpriteTextures(const Manifest& assets, SDL_Renderer* renderer)
    : assets_(assets), renderer_(renderer) {}

SpriteTextures::~SpriteTextures() { flush(); }

// The slots stay and are only emptied, so the next get() loads again; broken_ is kept, so failed
// images are not retried.
void SpriteTextures::flush() {
    for (Strip& s : strips_) {
        if (s.texture) SDL_DestroyTexture(s.texture);
        s = Strip{};
    }
}

const SpriteTextures::Strip* SpriteTextures::get(int sprite) {
    const auto& sprites = assets_.sprites();
    if (sprite < 0 || sprite >= static_cast<int>(sprites.size())) {
        if (!warned_unknown_) {
            std::cerr << "morbrindle: asked to draw sprite number " << sprite << ", which the asset manifest does not have\n";
            warned_unknown_ = true;
        }
        return nullptr;
    }
    // Sized for the whole manifest at once, so loading another sprite does not move the strips
    // that earlier pointers refer to.
    if (strips_.size() < sprites.size()) {
        strips_.resize(sprites.size());
        broken_.resize(sprites.size(), false);
    }
    Strip& strip = strips_[sprite];
    if (strip.texture) return &strip;
    if (broken_[sprite]) return nullptr;

    const SpriteInfo& info = sprites[sprite];
    const std::string path = (assets_.dir() / info.image).string();
    SDL_Surface* surface = IMG_Load(path.c_str());
    SDL_Texture* texture = surface ? SDL_CreateTextureFromSurface(renderer_, surface) : nullptr;
    if (!texture) {
        std::cerr << "morbrindle: cannot load the image of sprite " << info.name << " (" << path
                  << "): " << SDL_GetError() << "; it is not drawn\n";
        if (surface) SDL_FreeSurface(surface);
        broken_[sprite] = true;
        return nullptr;
    }
    // Pixel art: every scale keeps hard pixel edges.
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    strip.texture = texture;
    strip.width = surface->w;
    strip.height = surface->h;
    // Without the RGBA copy the flags keep their false defaults, and the sprite is still returned
    // for ordinary drawing.
    if (SDL_Surface* rgba = as_rgba(surface)) {
        SDL_LockSurface(rgba);
        // Judged over the whole strip: one see-through pixel in any frame makes every frame count
        // as not opaque.
        strip.opaque = fully_opaque(surface, rgba);
        strip.uniform = one_solid_colour(rgba, strip.colour);
        if (info.frames <= 1) {
            strip.bands = alpha_bands(*rgba, SDL_Rect{0, 0, rgba->w, rgba->h});
            strip.banded = true;
        }
        SDL_UnlockSurface(rgba);
        SDL_FreeSurface(rgba);
    }
    SDL_FreeSurface(surface);
    return &strip;
}

} // namespace plat::draw
