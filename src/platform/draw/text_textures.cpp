/*
 * Opens fonts on first use and keeps rendered lines of text as textures, looked up by font number
 * and text. line() returns a cached texture or gets the font through font(), renders the line and
 * stores it. measure() and ink_rows() give sizes from the font alone, without making textures. The
 * font library is started in the constructor, and everything that needs a font yields nothing if
 * that failed.
 */
#include "platform/draw/text_textures.hpp"

#include <algorithm>
#include <iostream>

namespace plat::draw {

namespace {
// Menus redraw a few dozen lines; a screen that draws a changing number every frame would
// otherwise grow the cache without end.
constexpr std::size_t kMaxCachedLines = 512;
} // namespace

namespace {

// The next code point of a UTF-8 text; a broken byte counts as one unknown letter.
Uint32 next_code_point(std::string_view s, std::size_t& i) {
    const auto b = static_cast<unsigned char>(s[i++]);
    // The lead byte tells how many bytes follow: 0xC3 0xA9 has one, giving (0x03 << 6) | 0x29 =
    // 0xE9. A stray continuation byte has none and is returned as it is; a sequence cut off by the
    // end of the text stops there.
    int more = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    Uint32 c = more == 3 ? b & 0x07 : more == 2 ? b & 0x0F : more == 1 ? b & 0x1F : b;
    while (more-- > 0 && i < s.size()) c = (c << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    return c;
}

} // namespace

TextTextures::TextTextures(const Manifest& assets, SDL_Renderer* renderer)
    : assets_(assets), renderer_(renderer) {
    ttf_ready_ = TTF_Init() == 0;
    if (!ttf_ready_) std::cerr << "morbrindle: cannot start the font library: " << TTF_GetError() << "; texts are not drawn\n";
}

// Fonts have to be closed before TTF_Quit, which is called only to match a successful TTF_Init.
TextTextures::~TextTextures() {
    flush();
    for (TTF_Font* f : fonts_) {
        if (f) TTF_CloseFont(f);
    }
    if (ttf_ready_) TTF_Quit();
}

void TextTextures::flush() {
    for (auto& [key, line] : lines_) SDL_DestroyTexture(line.texture);
    lines_.clear();
}

TTF_Font* TextTextures::font(int font) {
    if (!ttf_ready_) return nullptr;
    const auto& fonts = assets_.fonts();
    if (font < 0 || font >= static_cast<int>(fonts.size())) {
        if (!warned_unknown_) {
            std::cerr << "morbrindle: asked to draw with font number " << font << ", which the asset manifest does not have\n";
            warned_unknown_ = true;
        }
        return nullptr;
    }
    if (fonts_.size() < fonts.size()) {
        fonts_.resize(fonts.size(), nullptr);
        broken_.resize(fonts.size(), false);
    }
    // A broken font's slot was never filled, so this returns null for it without trying the file
    // again.
    if (fonts_[font] || broken_[font]) return fonts_[font];
    const FontInfo& info = fonts[font];
    const std::string path = (assets_.dir() / info.file).string();
    TTF_Font* f = TTF_OpenFont(path.c_str(), info.size);
    if (!f) {
        std::cerr << "morbrindle: cannot open font " << info.name << " (" << path << "): " << TTF_GetError()
                  << "; its texts are not drawn\n";
        broken_[font] = true;
        return nullptr;
    }
    TTF_SetFontHinting(f, TTF_HINTING_MONO);
    fonts_[font] = f;
    return f;
}

double TextTextures::measure(TTF_Font* font, std::string_view utf8) {
    if (!font || utf8.empty()) return 0;
    int w = 0, h = 0;
    // The view need not end in a zero byte, which the C function relies on, hence the copy.
    const std::string text(utf8);
    if (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
    return w;
}

const TextTextures::Line* TextTextures::line(int font, std::string_view utf8) {
    if (utf8.empty()) return nullptr;
    // The zero byte separates number from text, so font 1 with "23" and font 12 with "3" get
    // different keys.
    std::string key = std::to_string(font);
    key += '\0';
    key.append(utf8);
    if (auto it = lines_.find(key); it != lines_.end()) return &it->second;
    TTF_Font* f = this->font(font);
    if (!f) return nullptr;
    // Drops the whole cache rather than the oldest line, so a Line pointer from an earlier call
    // must not be used after a later one.
    if (lines_.size() >= kMaxCachedLines) flush();

    const std::string text(utf8);
    // Solid rendering: one colour, no smoothing, so pixel fonts keep their hard edges.
    SDL_Surface* surface = TTF_RenderUTF8_Solid(f, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    Line made{texture, surface->w, surface->h};
    SDL_FreeSurface(surface);
    // Nothing is cached on failure, so the next request for this line tries again.
    if (!texture) return nullptr;
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return &lines_.emplace(std::move(key), made).first->second;
}

bool TextTextures::ink_rows(TTF_Font* font, std::string_view utf8, int& top, int& bottom) {
    // Starting values are crossed over; if no letter has ink they stay so, and the function
    // returns false with top and bottom untouched.
    int highest = -1 << 30, lowest = 1 << 30;
    for (std::size_t i = 0; i < utf8.size();) {
        const Uint32 c = next_code_point(utf8, i);
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
        if (c == ' ' || TTF_GlyphMetrics32(font, c, &minx, &maxx, &miny, &maxy, &advance) != 0) continue;
        if (maxy <= miny) continue;
        highest = std::max(highest, maxy);
        lowest = std::min(lowest, miny);
    }
    if (highest < lowest) return false;
    // Glyph metrics count upwards from the baseline, rows downwards from the top of the line. With
    // an ascent of 12, a highest of 9 and a lowest of -2, the ink runs from 3 to 14.
    top = TTF_FontAscent(font) - highest;
    bottom = TTF_FontAscent(font) - lowest;
    return true;
}

} // namespace plat::draw
