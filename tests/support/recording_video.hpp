// A screen that paints nothing and writes down what the last frame drew, room and overlay
// alike, so a test can check what a player would see without reading pixels.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.hpp"

namespace testing_support {

struct SpriteDraw {
    int sprite, frame;
    double x, y, xscale, yscale, angle, alpha;
    bool overlay; // over the view (the HUD, the menus), not in the room
};

struct TextDraw {
    int font;
    double x, y;
    std::string text;
    plat::TextStyle style;
    // The style's colour and opacity once more: most checks of a text want only those.
    plat::Color color;
    double alpha;
    bool overlay;
};

struct RectDraw {
    plat::Rect r;
    plat::Color color;
    double alpha;
};

class RecordingVideo final : public plat::Video {
public:
    using Rect = RectDraw;

    void display_size(int& w, int& h) const override {
        w = display_w;
        h = display_h;
    }
    // The game's surface stays at the overlay's size whatever it asks for, so what a test
    // checks in overlay units is what the screen shows.
    void set_surface_size(double, double) override {}
    void set_window_size(double, double) override {}
    void center_window() override {}
    void reset_display(int, bool) override {}
    void flush_textures() override { ++flushes; }
    double surface_width() const override { return 480; }
    double surface_height() const override { return 270; }
    double window_width() const override { return 480; }
    double window_height() const override { return 270; }

    void begin_frame(plat::Color) override {
        sprites.clear();
        texts.clear();
        rects.clear();
        strips.clear();
        tiled.clear();
        overlay_sizes.clear();
        sprites_after_rects = 0;
        in_overlay = false;
    }
    void set_view(const plat::Rect&) override { in_overlay = false; }
    void set_overlay(double w, double h) override {
        in_overlay = true;
        overlay_sizes.push_back({0, 0, w, h});
    }
    void draw_sprite(int sprite, int frame, double x, double y, double xs, double ys, double angle, plat::Color,
                     double alpha) override {
        sprites.push_back({sprite, frame, x, y, xs, ys, angle, alpha, in_overlay});
        if (!rects.empty()) ++sprites_after_rects;
    }
    void draw_sprite_tiled(int sprite, int, double, double, bool, bool, plat::Color, double) override {
        tiled.push_back(sprite);
    }
    void draw_text(int font, double x, double y, std::string_view text, const plat::TextStyle& style) override {
        texts.push_back({font, x, y, std::string(text), style, style.color, style.alpha, in_overlay});
    }
    void draw_triangle_strip(std::span<const plat::Vertex> strip) override {
        strips.emplace_back(strip.begin(), strip.end());
    }
    void draw_rect(const plat::Rect& r, plat::Color color, double alpha) override { rects.push_back({r, color, alpha}); }
    void end_frame() override {}
    bool screenshot(const std::string& path) override {
        shots.push_back(path);
        return shots_work;
    }

    // The last frame's draws of one sprite, in drawing order.
    std::vector<SpriteDraw> of(int sprite) const {
        std::vector<SpriteDraw> out;
        for (const SpriteDraw& d : sprites)
            if (d.sprite == sprite) out.push_back(d);
        return out;
    }
    std::vector<SpriteDraw> overlay_sprites() const {
        std::vector<SpriteDraw> out;
        for (const SpriteDraw& d : sprites)
            if (d.overlay) out.push_back(d);
        return out;
    }

    int display_w = 1920, display_h = 1080;

    // Each of the last frame's, in drawing order.
    std::vector<SpriteDraw> sprites;
    std::vector<TextDraw> texts;
    std::vector<RectDraw> rects;
    std::vector<std::vector<plat::Vertex>> strips;
    std::vector<int> tiled; // the backdrops' sprites
    std::vector<plat::Rect> overlay_sizes; // one for each time the frame went over to the overlay
    // Sprites drawn after the frame's first rectangle: what would cover a frame drawn round a button.
    int sprites_after_rects = 0;

    // Over the whole run: every screenshot asked for, and whether the next one is written.
    std::vector<std::string> shots;
    bool shots_work = true;
    int flushes = 0;

private:
    bool in_overlay = false;
};

} // namespace testing_support
