// Video in a real window. The game draws into a texture of the drawing surface's size; each
// frame that texture is scaled crisply into the window, with black bars where the shapes
// differ.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/draw/canvas.hpp"
#include "platform/draw/letterbox.hpp"
#include "platform/platform.hpp"
#include "platform/sdl/block_cache.hpp"

namespace plat {

class SdlVideo final : public Video {
public:
    // Throws std::runtime_error when no window or renderer can be made.
    explicit SdlVideo(const Manifest& assets);
    ~SdlVideo() override;
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;

    void display_size(int& w, int& h) const override;
    void set_surface_size(double w, double h) override;
    void set_window_size(double w, double h) override;
    void center_window() override;
    void reset_display(int antialias, bool vsync) override;
    void flush_textures() override;
    double surface_width() const override { return surface_w_; }
    double surface_height() const override { return surface_h_; }
    double window_width() const override { return window_w_; }
    double window_height() const override { return window_h_; }

    void begin_frame(Color clear) override;
    void set_view(const Rect& view) override;
    // One scale on both axes, centred, whatever the window's shape.
    void set_overlay(double w, double h) override;
    void draw_sprite(int sprite, int frame, double x, double y, double xscale, double yscale, double angle,
                     Color color, double alpha) override;
    void draw_sprite_tiled(int sprite, int frame, double x, double y, bool htile, bool vtile, Color color,
                           double alpha) override;
    void draw_sprite_block(int top, int inner, int frame, double x, double y, double tile_w, double tile_h, int cols,
                           int rows, Color color, double alpha) override;
    void draw_text(int font, double x, double y, std::string_view utf8, const TextStyle& style) override;
    void draw_triangle_strip(std::span<const Vertex> strip) override;
    void draw_rect(const Rect& r, Color color, double alpha) override;
    void end_frame() override;
    bool screenshot(const std::string& path) override;

    // Backend side.
    void toggle_fullscreen();
    void set_fullscreen(bool on) override {
        if (on != fullscreen()) toggle_fullscreen();
    }
    bool fullscreen() const override;
    void window_resized(int w, int h);
    void targets_reset();  // the surface texture lost its picture
    void device_reset();   // every texture is gone
    // A short message over the picture for about two seconds (the share button's "copied").
    void show_notice(std::string text);
    // A point of the window (window coordinates, as mouse events give them) in overlay units.
    void window_to_overlay(double wx, double wy, double& ox, double& oy) const;
    SDL_Window* window() const { return window_; }

private:
    void make_surface_texture();
    void make_surface_texture(int w, int h);
    void fit_page(); // the browser build's surface follows the page
    void draw_notice();
    // Fullscreen without a window manager: the window itself, borderless, over the display.
    void cover_display();
    void uncover_display();
    void set_target(SDL_Texture* target);
    // window_draws: the clear and the copy into the window, which the canvas does not see.
    void report_frame(long window_draws);

    const Manifest& assets_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* surface_ = nullptr;
    std::unique_ptr<draw::Canvas> canvas_;
    std::unique_ptr<BlockCache> blocks_;
    // Frame statistics, printed with MORBRINDLE_DRAW_STATS set: draw calls and render-target
    // switches, averaged over a few seconds.
    bool report_ = false;
    long frames_ = 0, draws_ = 0, most_draws_ = 0, switches_ = 0;
    Uint64 report_since_ = 0;
    bool reported_renderer_ = false;
    double surface_w_ = 2 * kOverlayWidth, surface_h_ = 2 * kOverlayHeight;
    double window_w_ = 2 * kOverlayWidth, window_h_ = 2 * kOverlayHeight;
    bool covering_ = false;       // fullscreen by hand (see cover_display)
    SDL_Rect windowed_{};         // where the window stood before it covered the display
    std::string notice_;
    Uint64 notice_until_ = 0;
    Rect view_{};
    // The overlay's own w x h while drawing in it, else empty.
    Rect overlay_{};
    // A draw that covers the whole overlay is a veil over the screen: it is stretched to cover
    // the space around the overlay too. False when the box does not cover it.
    bool stretch_veil(const Rect& box, double& x, double& y, double& xscale, double& yscale) const;
};

} // namespace plat
