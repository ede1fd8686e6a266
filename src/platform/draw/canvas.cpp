#include "platform/draw/canvas.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <string_view>
#include <vector>

#include "platform/draw/text_layout.hpp"

namespace plat::draw {

namespace {

Uint8 to_byte(double alpha) {
    return static_cast<Uint8>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255));
}

void tint(SDL_Texture* texture, Color color, double alpha) {
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, to_byte(alpha));
}

// An opaque sprite drawn fully opaque covers what lies below whatever the blending, and
// without blending the renderer need not read the picture under it.
void tint(const SpriteTextures::Strip& strip, Color color, double alpha) {
    tint(strip.texture, color, alpha);
    SDL_SetTextureBlendMode(strip.texture, strip.opaque && to_byte(alpha) == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

int wrap_frame(int frame, int frames) {
    if (frames <= 1) return 0;
    const int f = frame % frames;
    return f < 0 ? f + frames : f;
}

} // namespace

Canvas::Canvas(const Manifest& assets, SDL_Renderer* renderer, int width, int height)
    : assets_(assets), renderer_(renderer), width_(width), height_(height),
      space_{0, 0, static_cast<double>(width), static_cast<double>(height)}, sprites_(assets, renderer),
      texts_(assets, renderer), scaled_(renderer) {
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(renderer, &info) == 0 && info.name && std::string_view(info.name) == "software";
}

void Canvas::set_size(int width, int height) {
    width_ = width;
    height_ = height;
}

void Canvas::clear(Color color) {
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, 255);
    ++draw_calls_;
    SDL_RenderClear(renderer_);
}

SDL_FPoint Canvas::to_target(double x, double y) const {
    return SDL_FPoint{static_cast<float>((x - space_.x) * scale_x()), static_cast<float>((y - space_.y) * scale_y())};
}

void Canvas::blit(SDL_Texture* texture, const SDL_Rect& src, SDL_FPoint anchor, double lx, double ly, double lw,
                  double lh, double sx, double sy, double angle) {
    const CopyPlacement placed{anchor.x, anchor.y, lx, ly, lw, lh, sx, sy, angle};
    // A copy wholly outside the target paints nothing; a tall room's first frame, before the
    // pieces far from the view are put to sleep, holds hundreds of them. Turned copies are
    // bounded by the circle they can sweep about the anchor.
    const SDL_FRect dst = upright_rect(placed);
    const double x0 = dst.x - anchor.x, y0 = dst.y - anchor.y;
    const double reach = angle == 0 ? 0 : std::hypot(std::max(std::abs(x0), std::abs(x0 + dst.w)),
                                                     std::max(std::abs(y0), std::abs(y0 + dst.h)));
    const double left = angle == 0 ? dst.x : anchor.x - reach, right = angle == 0 ? dst.x + dst.w : anchor.x + reach;
    const double top = angle == 0 ? dst.y : anchor.y - reach, bottom = angle == 0 ? dst.y + dst.h : anchor.y + reach;
    if (right < -1 || bottom < -1 || left > width_ + 1 || top > height_ + 1) return;
    if (software_ && built_pixels(placed) > static_cast<double>(width_) * height_) {
        blit_reachable(texture, src, placed);
        return;
    }
    copy_whole(texture, src, placed);
}

SDL_FRect Canvas::upright_rect(const CopyPlacement& p) {
    // A negative scale mirrors: the rectangle then reaches the other way from the anchor.
    const double x0 = std::min(p.sx * p.x, p.sx * (p.x + p.w));
    const double y0 = std::min(p.sy * p.y, p.sy * (p.y + p.h));
    return SDL_FRect{static_cast<float>(p.anchor_x + x0), static_cast<float>(p.anchor_y + y0),
                     static_cast<float>(std::abs(p.sx) * p.w), static_cast<float>(std::abs(p.sy) * p.h)};
}

void Canvas::copy_whole(SDL_Texture* texture, const SDL_Rect& src, const CopyPlacement& p) {
    const SDL_FRect dst = upright_rect(p);
    const SDL_FPoint center{static_cast<float>(p.anchor_x - dst.x), static_cast<float>(p.anchor_y - dst.y)};
    int flip = SDL_FLIP_NONE;
    if (p.sx < 0) flip |= SDL_FLIP_HORIZONTAL;
    if (p.sy < 0) flip |= SDL_FLIP_VERTICAL;
    // The game turns counterclockwise on screen; SDL turns clockwise.
    ++draw_calls_;
    SDL_RenderCopyExF(renderer_, texture, &src, &dst, -p.angle, &center, static_cast<SDL_RendererFlip>(flip));
}

void Canvas::blit_reachable(SDL_Texture* texture, const SDL_Rect& src, const CopyPlacement& p) {
    const TexelSpan span = reachable_texels(p, width_, height_);
    if (span.empty()) return;
    const SDL_Rect part{src.x + span.u0, src.y + span.v0, span.u1 - span.u0, span.v1 - span.v0};
    if (p.angle == 0) {
        // Unturned, the part is an ordinary copy that fits the picture give or take a texel.
        copy_whole(texture, part, CopyPlacement{p.anchor_x, p.anchor_y, p.x + span.u0, p.y + span.v0,
                                                static_cast<double>(part.w), static_cast<double>(part.h), p.sx, p.sy, 0});
        return;
    }
    // Turned, the part goes as textured triangles, which the renderer fills only where they
    // cross the picture. It reads texels up to one short of a triangle's last, so each axis
    // goes as its texels but the last, laid up to where that last begins, then the last alone.
    int tw = 0, th = 0;
    Uint8 r = 255, g = 255, b = 255, a = 255;
    if (SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) != 0 || tw <= 0 || th <= 0) return;
    SDL_GetTextureColorMod(texture, &r, &g, &b);
    SDL_GetTextureAlphaMod(texture, &a);
    struct Piece {
        int at0, at1, from0, from1; // where it lies and the texels it reads, along one axis
    };
    const auto pieces = [](int t0, int t1) {
        std::vector<Piece> out;
        if (t1 - t0 >= 2) out.push_back(Piece{t0, t1 - 1, t0, t1});
        out.push_back(Piece{t1 - 1, t1, t1 - 1, t1});
        return out;
    };
    std::vector<SDL_Vertex> corners;
    std::vector<int> triangles;
    for (const Piece& pu : pieces(span.u0, span.u1)) {
        for (const Piece& pv : pieces(span.v0, span.v1)) {
            const int first = static_cast<int>(corners.size());
            const int at_u[4] = {pu.at0, pu.at1, pu.at1, pu.at0}, at_v[4] = {pv.at0, pv.at0, pv.at1, pv.at1};
            const int from_u[4] = {pu.from0, pu.from1, pu.from1, pu.from0};
            const int from_v[4] = {pv.from0, pv.from0, pv.from1, pv.from1};
            for (int i = 0; i < 4; ++i) {
                const TargetPoint at = place(p, p.x + at_u[i], p.y + at_v[i]);
                // A little inside the texel, so that the renderer's cut to whole texels keeps it,
                // but never past the texture's edge, which it refuses.
                const float u = std::min((static_cast<float>(src.x + from_u[i]) + 1e-3f) / static_cast<float>(tw), 1.0f);
                const float v = std::min((static_cast<float>(src.y + from_v[i]) + 1e-3f) / static_cast<float>(th), 1.0f);
                corners.push_back(SDL_Vertex{SDL_FPoint{static_cast<float>(at.x), static_cast<float>(at.y)},
                                             SDL_Color{r, g, b, a}, SDL_FPoint{u, v}});
            }
            triangles.insert(triangles.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
        }
    }
    ++draw_calls_;
    SDL_RenderGeometry(renderer_, texture, corners.data(), static_cast<int>(corners.size()), triangles.data(),
                       static_cast<int>(triangles.size()));
}

void Canvas::draw_sprite(int sprite, int frame, double x, double y, double xscale, double yscale, double angle,
                         Color color, double alpha) {
    const SpriteTextures::Strip* strip = sprites_.get(sprite);
    if (!strip || xscale == 0 || yscale == 0) return;
    const SpriteInfo& info = assets_.sprites()[sprite];
    const int frames = std::max(info.frames, 1);
    const int fw = info.width > 0 ? info.width : strip->width / frames;
    const int fh = info.height > 0 ? info.height : strip->height;
    const SDL_Rect src{wrap_frame(frame, frames) * fw, 0, fw, fh};
    const SDL_FPoint anchor = to_target(x, y);
    if (angle == 0 && strip->uniform && fill_uniform(*strip, anchor, -info.xorigin, -info.yorigin, fw, fh,
                                                     xscale * scale_x(), yscale * scale_y(), color, alpha))
        return;
    tint(*strip, color, alpha);
    blit(strip->texture, src, anchor, -info.xorigin, -info.yorigin, fw, fh, xscale * scale_x(), yscale * scale_y(),
         angle);
}

bool Canvas::fill_uniform(const SpriteTextures::Strip& strip, SDL_FPoint anchor, double lx, double ly, int lw, int lh,
                          double sx, double sy, Color color, double alpha) {
    if (!software_) return false;
    // The rectangle the copy would cover, as blit() places it and the renderer cuts it to
    // whole pixels.
    const double x0 = std::min(sx * lx, sx * (lx + lw)), y0 = std::min(sy * ly, sy * (ly + lh));
    const SDL_FRect dst{static_cast<float>(anchor.x + x0), static_cast<float>(anchor.y + y0),
                        static_cast<float>(std::abs(sx) * lw), static_cast<float>(std::abs(sy) * lh)};
    const int x = static_cast<int>(dst.x), y = static_cast<int>(dst.y), w = static_cast<int>(dst.w),
              h = static_cast<int>(dst.h);
    int target_w = 0, target_h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &target_w, &target_h) != 0) return false;
    // An enlarged copy that fits the target is blended with the same sums as a filled
    // rectangle; a copy 1:1 or one sticking out goes through other blitters, which round
    // differently.
    if (w < 1 || h < 1 || (w == lw && h == lh) || x < 0 || y < 0 || x + w > target_w || y + h > target_h) return false;
    const Uint8 a = to_byte(alpha);
    SDL_SetRenderDrawBlendMode(renderer_, a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, static_cast<Uint8>(strip.colour.r * color.r / 255),
                           static_cast<Uint8>(strip.colour.g * color.g / 255),
                           static_cast<Uint8>(strip.colour.b * color.b / 255), a);
    ++draw_calls_;
    const SDL_FRect whole{static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h)};
    SDL_RenderFillRectF(renderer_, &whole);
    return true;
}

void Canvas::draw_sprite_tiled(int sprite, int frame, double x, double y, bool htile, bool vtile, Color color,
                               double alpha) {
    const SpriteTextures::Strip* strip = sprites_.get(sprite);
    if (!strip) return;
    const SpriteInfo& info = assets_.sprites()[sprite];
    const int frames = std::max(info.frames, 1);
    const int fw = info.width > 0 ? info.width : strip->width / frames;
    const int fh = info.height > 0 ? info.height : strip->height;
    if (fw <= 0 || fh <= 0) return;
    const SDL_Rect src{wrap_frame(frame, frames) * fw, 0, fw, fh};
    tint(*strip, color, alpha);
    const bool untinted = color.r == 255 && color.g == 255 && color.b == 255 && to_byte(alpha) == 255;

    // Tiles start from the copy at (x, y) and go on both ways until the space is covered.
    const double left = x - info.xorigin, top = y - info.yorigin;
    double x_first = left, x_end = left + fw, y_first = top, y_end = top + fh;
    if (htile) {
        x_first = left + std::floor((space_.x - left) / fw) * fw;
        x_end = space_.x + space_.w;
    }
    if (vtile) {
        y_first = top + std::floor((space_.y - top) / fh) * fh;
        y_end = space_.y + space_.h;
    }
    for (double ty = y_first; ty < y_end; ty += fh) {
        for (double tx = x_first; tx < x_end; tx += fw) {
            // Each tile's edges come from the world grid, so neighbours meet without seams.
            const SDL_FPoint a = to_target(tx, ty), b = to_target(tx + fw, ty + fh);
            const SDL_FRect dst{a.x, a.y, b.x - a.x, b.y - a.y};
            if (untinted && copy_in_bands(*strip, src, dst)) continue;
            ++draw_calls_;
            SDL_RenderCopyF(renderer_, strip->texture, &src, &dst);
        }
    }
}

bool Canvas::copy_in_bands(const SpriteTextures::Strip& strip, const SDL_Rect& src, const SDL_FRect& dst) {
    // Where the software renderer puts the copy: its corners cut to whole pixels.
    const int x = static_cast<int>(dst.x), y = static_cast<int>(dst.y);
    const int w = static_cast<int>(dst.w), h = static_cast<int>(dst.h);
    if (!software_ || !strip.banded || src.x != 0 || src.y != 0 || src.w != strip.width || src.h != strip.height)
        return false;
    // Only a scale of 1, 2, 4, 8 or 16 enlarges every pixel into an even square in all of the
    // renderer's enlargements, so that a part of the picture lands exactly where the same
    // pixels land in a copy of the whole.
    const int scale = src.w > 0 ? w / src.w : 0;
    if (scale < 1 || scale > 16 || (scale & (scale - 1)) != 0 || w != src.w * scale || h != src.h * scale) return false;
    int target_w = 0, target_h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &target_w, &target_h) != 0) return false;
    if (x >= target_w || y >= target_h || x + w <= 0 || y + h <= 0) return true; // nothing shows
    // A copy that sticks out of the picture is enlarged into a scratch picture, which is then
    // copied 1:1; one that fits is enlarged and blended in one go, and the two blend with
    // different rounding. Each band takes the way the whole tile would have taken.
    const bool sticks_out = x < 0 || y < 0 || x + w > target_w || y + h > target_h;
    SDL_Texture* big = nullptr;
    if (scale > 1) {
        big = scaled_.get(strip.texture, src, scale);
        if (!big) return false;
    }
    for (const AlphaBand& band : strip.bands) {
        const SDL_FRect to{static_cast<float>(x + band.x * scale), static_cast<float>(y + band.y * scale),
                           static_cast<float>(band.w * scale), static_cast<float>(band.h * scale)};
        if (to.x >= target_w || to.y >= target_h || to.x + to.w <= 0 || to.y + to.h <= 0) continue;
        // Opaque rows cover what is below whichever way they go: copied, not blended.
        const bool opaque = band.kind == AlphaBand::Kind::Opaque;
        SDL_Texture* from = strip.texture;
        SDL_Rect part{band.x, band.y, band.w, band.h};
        if (big && (opaque || sticks_out)) {
            from = big;
            part = SDL_Rect{band.x * scale, band.y * scale, band.w * scale, band.h * scale};
        }
        SDL_SetTextureBlendMode(from, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        ++draw_calls_;
        SDL_RenderCopyF(renderer_, from, &part, &to);
    }
    SDL_SetTextureBlendMode(strip.texture, strip.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    return true;
}

void Canvas::draw_text(int font, double x, double y, std::string_view utf8, const TextStyle& style) {
    TTF_Font* f = texts_.font(font);
    if (!f || utf8.empty()) return;
    const double line_height = style.line_sep >= 0 ? style.line_sep : TTF_FontHeight(f);
    const auto placed = layout_text(
        utf8, style, line_height, [&](std::string_view s) { return texts_.measure(f, s); }, TTF_FontHeight(f));
    const SDL_FPoint anchor = to_target(x, y);
    const double sx = style.xscale * scale_x(), sy = style.yscale * scale_y();
    for (const PlacedLine& p : placed) {
        const TextTextures::Line* line = texts_.line(font, p.text);
        if (!line) continue;
        tint(line->texture, style.color, style.alpha);
        const SDL_Rect src{0, 0, line->width, line->height};
        blit(line->texture, src, anchor, p.x, p.y, line->width, line->height, sx, sy, style.angle);
    }
}

namespace {

// The upright box around the rectangle (lx, ly, lw, lh) around an anchor, scaled by (sx, sy)
// and turned counterclockwise on screen by `angle` degrees about the anchor, as blit() draws it.
Rect turned_box(double ax, double ay, double lx, double ly, double lw, double lh, double sx, double sy, double angle) {
    const double rad = angle * 3.14159265358979323846 / 180;
    const double c = std::cos(rad), s = std::sin(rad);
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    for (const auto& [px, py] : {std::pair{lx, ly}, std::pair{lx + lw, ly}, std::pair{lx, ly + lh}, std::pair{lx + lw, ly + lh}}) {
        const double dx = px * sx, dy = py * sy;
        const double rx = ax + dx * c + dy * s, ry = ay - dx * s + dy * c;
        x0 = std::min(x0, rx);
        y0 = std::min(y0, ry);
        x1 = std::max(x1, rx);
        y1 = std::max(y1, ry);
    }
    return Rect{x0, y0, x1 - x0, y1 - y0};
}

} // namespace

std::vector<Rect> Canvas::text_ink(int font, double x, double y, std::string_view utf8, const TextStyle& style) {
    std::vector<Rect> boxes;
    TTF_Font* f = texts_.font(font);
    if (!f || utf8.empty()) return boxes;
    const double line_height = style.line_sep >= 0 ? style.line_sep : TTF_FontHeight(f);
    const auto placed = layout_text(
        utf8, style, line_height, [&](std::string_view s) { return texts_.measure(f, s); }, TTF_FontHeight(f));
    for (const PlacedLine& p : placed) {
        int top = 0, bottom = 0;
        if (!texts_.ink_rows(f, p.text, top, bottom)) continue;
        const double h = bottom - top;
        // A turned line is told as a row of short pieces, each boxed on its own, so that the
        // boxes follow the slant instead of one box standing over all the space beside it.
        const int pieces = style.angle == 0 || h <= 0 ? 1 : std::max(1, static_cast<int>(std::ceil(p.width / h)));
        for (int i = 0; i < pieces; ++i) {
            const double w = p.width / pieces;
            boxes.push_back(turned_box(x, y, p.x + i * w, p.y + top, w, h, style.xscale, style.yscale, style.angle));
        }
    }
    return boxes;
}

Rect Canvas::sprite_box(int sprite, double x, double y, double xscale, double yscale, double angle) const {
    if (sprite < 0 || sprite >= static_cast<int>(assets_.sprites().size())) return Rect{x, y, 0, 0};
    const SpriteInfo& info = assets_.sprites()[sprite];
    return turned_box(x, y, -info.xorigin, -info.yorigin, info.width, info.height, xscale, yscale, angle);
}

void Canvas::draw_triangle_strip(std::span<const Vertex> strip) {
    if (strip.size() < 3) return;
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(strip.size());
    for (const Vertex& v : strip) {
        vertices.push_back(SDL_Vertex{to_target(v.x, v.y), SDL_Color{v.color.r, v.color.g, v.color.b, to_byte(v.alpha)},
                                      SDL_FPoint{0, 0}});
    }
    // SDL draws triangle lists only: a strip's triangle i is made of vertices i, i+1, i+2.
    std::vector<int> indices;
    indices.reserve((strip.size() - 2) * 3);
    for (int i = 0; i + 2 < static_cast<int>(strip.size()); ++i) {
        indices.insert(indices.end(), {i, i + 1, i + 2});
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    ++draw_calls_;
    SDL_RenderGeometry(renderer_, nullptr, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

void Canvas::draw_rect(const Rect& r, Color color, double alpha) {
    const SDL_FPoint a = to_target(r.x, r.y), b = to_target(r.x + r.w, r.y + r.h);
    const SDL_FRect dst{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, to_byte(alpha));
    ++draw_calls_;
    SDL_RenderFillRectF(renderer_, &dst);
}

void Canvas::flush_textures() {
    scaled_.flush();
    sprites_.flush();
    texts_.flush();
}

bool Canvas::save_png(const std::string& path) {
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
    if (!shot) {
        std::cerr << "morbrindle: cannot take a screenshot: " << SDL_GetError() << "\n";
        return false;
    }
    bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) == 0;
    if (ok) ok = IMG_SavePNG(shot, path.c_str()) == 0;
    if (!ok) std::cerr << "morbrindle: cannot write the screenshot " << path << ": " << SDL_GetError() << "\n";
    SDL_FreeSurface(shot);
    return ok;
}

} // namespace plat::draw
