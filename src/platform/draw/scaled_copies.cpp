/*
 * Keeps enlarged copies of sprite parts as render-target textures, so a repeated draw at the same
 * scale can reuse one. A request first searches the kept entries; a miss draws the part into a new
 * texture and puts the renderer and the source back as they were. The list runs from least to most
 * recently used. Entries are matched by source pointer, so flush() has to run before a source
 * texture is destroyed.
 */
#include "platform/draw/scaled_copies.hpp"

namespace plat::draw {

namespace {

// A few backdrop layers at one scale; a room change or a new scale makes room by dropping the
// copy used longest ago.
constexpr std::size_t kKept = 6;
// Limit for one copy at 4 bytes a pixel: 4096 x 4096 comes to exactly 64 MiB and is still kept.
constexpr long long kMostBytes = 64ll << 20;

} // namespace

void ScaledCopies::flush() {
    for (Entry& e : entries_) SDL_DestroyTexture(e.copy);
    entries_.clear();
}

SDL_Texture* ScaledCopies::get(SDL_Texture* texture, const SDL_Rect& src, int scale) {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        if (e.source == texture && e.scale == scale && SDL_RectEquals(&e.src, &src)) {
            if (i + 1 != entries_.size()) {
                // Taken by value because e refers into the vector that the erase shifts.
                const Entry used = e;
                entries_.erase(entries_.begin() + static_cast<long>(i));
                entries_.push_back(used);
            }
            return entries_.back().copy;
        }
    }
    const long long w = static_cast<long long>(src.w) * scale, h = static_cast<long long>(src.h) * scale;
    if (scale < 1 || w <= 0 || h <= 0 || w * h * 4 > kMostBytes) return nullptr;
    Uint32 format = 0;
    if (SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr) != 0) return nullptr;
    SDL_Texture* copy = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, static_cast<int>(w), static_cast<int>(h));
    if (!copy) return nullptr;
    SDL_SetTextureScaleMode(copy, SDL_ScaleModeNearest);

    // A plain enlargement, whatever blending and tint the sprite's next draw will use.
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_GetTextureBlendMode(texture, &mode);
    SDL_GetTextureColorMod(texture, &r, &g, &b);
    SDL_GetTextureAlphaMod(texture, &a);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    const bool made = SDL_SetRenderTarget(renderer_, copy) == 0 && SDL_RenderCopy(renderer_, texture, &src, nullptr) == 0;
    SDL_SetRenderTarget(renderer_, target);
    SDL_SetTextureBlendMode(texture, mode);
    SDL_SetTextureColorMod(texture, r, g, b);
    SDL_SetTextureAlphaMod(texture, a);
    if (!made) {
        SDL_DestroyTexture(copy);
        return nullptr;
    }

    // Room is made only once the new copy exists, so a failed attempt costs no kept entry.
    if (entries_.size() >= kKept) {
        SDL_DestroyTexture(entries_.front().copy);
        entries_.erase(entries_.begin());
    }
    entries_.push_back(Entry{texture, src, scale, copy});
    return copy;
}

} // namespace plat::draw
