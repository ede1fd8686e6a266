// The drawing half of plat::Video on an SDL renderer: the window's (through a render-target
// texture) or a software renderer on a surface (headless screenshots). Both backends draw
// through this one class, so a headless picture is what the window would show.
#pragma once

#include <SDL.h>

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets.hpp"
#include "platform/draw/copy_clip.hpp"
#include "platform/draw/scaled_copies.hpp"
#include "platform/draw/sprite_textures.hpp"
#include "platform/draw/text_textures.hpp"
#include "platform/platform.hpp"

namespace plat::draw {

class Canvas {
public:
    // Draws into whatever target the renderer has, which is width x height pixels.
    Canvas(const Manifest& assets, SDL_Renderer* renderer, int width, int height);

    void set_size(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }
    SDL_Renderer* renderer() const { return renderer_; }

    void clear(Color color);
    // The rectangle of the space that the following draws use, stretched over the whole target.
    void set_view(const Rect& view) { space_ = view; }
    void set_overlay(double w, double h) { space_ = Rect{0, 0, w, h}; }
    const Rect& space() const { return space_; }

    void draw_sprite(int sprite, int frame, double x, double y, double xscale, double yscale, double angle,
                     Color color, double alpha);
    void draw_sprite_tiled(int sprite, int frame, double x, double y, bool htile, bool vtile, Color color,
                           double alpha);
    // Wrap width and line distance are in the font's own pixels, before the text's scale.
    void draw_text(int font, double x, double y, std::string_view utf8, const TextStyle& style);
    void draw_triangle_strip(std::span<const Vertex> strip);
    void draw_rect(const Rect& r, Color color, double alpha);

    // False when the font is unknown or its file cannot be opened.
    bool font_usable(int font) { return texts_.font(font) != nullptr; }

    // Where draw_text would put ink, in units of the current space: one box per line, from the
    // tops of the tallest letters to the bottoms of the lowest, across the line's advance; an
    // upright box around a turned line. Empty for an unusable font or an empty text.
    std::vector<Rect> text_ink(int font, double x, double y, std::string_view utf8, const TextStyle& style);
    // The box a sprite's frame covers when drawn so, in units of the current space.
    Rect sprite_box(int sprite, double x, double y, double xscale, double yscale, double angle) const;

    void flush_textures();
    // Draw calls made since the last take_draw_calls(), for the window's frame statistics.
    void count_draw() { ++draw_calls_; }
    long take_draw_calls() {
        const long n = draw_calls_;
        draw_calls_ = 0;
        return n;
    }
    // Writes the renderer's current target as a PNG; false (with the reason on stderr) on failure.
    bool save_png(const std::string& path);

private:
    double scale_x() const { return space_.w > 0 ? width_ / space_.w : 1; }
    double scale_y() const { return space_.h > 0 ? height_ / space_.h : 1; }
    SDL_FPoint to_target(double x, double y) const;
    // Copies src so that the local rectangle (lx, ly, lw, lh), in texture pixels around the
    // anchor, lands scaled by (sx, sy) and turned by angle about the anchor.
    void blit(SDL_Texture* texture, const SDL_Rect& src, SDL_FPoint anchor, double lx, double ly, double lw,
              double lh, double sx, double sy, double angle);
    // A copy too large to build whole: only the texels that can reach the picture.
    void blit_reachable(SDL_Texture* texture, const SDL_Rect& src, const CopyPlacement& placed);
    void copy_whole(SDL_Texture* texture, const SDL_Rect& src, const CopyPlacement& placed);
    // Where the copy lands before it is turned, mirrored or not.
    static SDL_FRect upright_rect(const CopyPlacement& placed);
    // A sprite of one solid colour as the filled rectangle its copy would paint; false when
    // the renderer would blend the copy with other rounding than a fill.
    bool fill_uniform(const SpriteTextures::Strip& strip, SDL_FPoint anchor, double lx, double ly, int lw, int lh,
                      double sx, double sy, Color color, double alpha);
    // One tile of a tiled sprite, band by band (see alpha_bands); false when that could paint
    // other pixels than one copy of the whole tile, which the caller then makes.
    bool copy_in_bands(const SpriteTextures::Strip& strip, const SDL_Rect& src, const SDL_FRect& dst);

    const Manifest& assets_;
    SDL_Renderer* renderer_;
    int width_, height_;
    Rect space_;
    SpriteTextures sprites_;
    TextTextures texts_;
    ScaledCopies scaled_;
    bool software_ = false; // SDL's software renderer, whose copies copy_in_bands knows
    long draw_calls_ = 0;
};

} // namespace plat::draw
