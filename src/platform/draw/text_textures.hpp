// The manifest's fonts, opened on first use, and the textures of the lines drawn with them.
//
// A line is rendered once in white and tinted when drawn, so a menu that redraws the same
// words every frame costs one texture per line and colour changes cost nothing.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <unordered_map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets.hpp"

namespace plat::draw {

class TextTextures {
public:
    struct Line {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
    };

    TextTextures(const Manifest& assets, SDL_Renderer* renderer);
    ~TextTextures();
    TextTextures(const TextTextures&) = delete;
    TextTextures& operator=(const TextTextures&) = delete;

    // Null when the font is unknown or cannot be opened (said once on stderr).
    TTF_Font* font(int font);
    double measure(TTF_Font* font, std::string_view utf8);
    // The rows of a line that hold ink, from the line's top: the highest letter's top and the
    // lowest letter's bottom. False for a line without a drawable letter.
    bool ink_rows(TTF_Font* font, std::string_view utf8, int& top, int& bottom);
    // Null for an empty line or one the font cannot render.
    const Line* line(int font, std::string_view utf8);
    // Drops the line textures; fonts stay open (they hold no video memory).
    void flush();

private:
    const Manifest& assets_;
    SDL_Renderer* renderer_;
    bool ttf_ready_ = false;
    std::vector<TTF_Font*> fonts_;
    std::vector<bool> broken_;
    bool warned_unknown_ = false;
    std::unordered_map<std::string, Line> lines_; // by font number and text
};

} // namespace plat::draw
