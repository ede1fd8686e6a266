// Video without a window. It keeps the sizes the game asks for, exactly as asked; it paints
// only when a picture was asked for, into a software renderer of the surface's size.
#pragma once

#include <SDL.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/draw/canvas.hpp"
#include "platform/events.hpp"
#include "platform/platform.hpp"

namespace plat {

// What a frame drew where, in overlay units whatever space it was drawn in, so that a tool
// can tell whether a screen's texts collide without reading pixels.
struct DrawnText {
    int font = -1;
    std::string text;
    TextStyle style;
    std::vector<Rect> ink; // one box per line (see draw::Canvas::text_ink)
};
struct DrawnSprite {
    int sprite = -1;
    Rect box;
    double alpha = 1;
};

class HeadlessVideo final : public Video {
public:
    HeadlessVideo(const Manifest& assets, EventLog& events, int display_w, int display_h, bool paint);
    ~HeadlessVideo() override;
    HeadlessVideo(const HeadlessVideo&) = delete;
    HeadlessVideo& operator=(const HeadlessVideo&) = delete;

    void display_size(int& w, int& h) const override;
    void set_surface_size(double w, double h) override;
    void set_window_size(double w, double h) override;
    void center_window() override {}
    void reset_display(int, bool) override {}
    void flush_textures() override;
    bool shows_pictures() const override { return paint_; }
    double surface_width() const override { return surface_w_; }
    double surface_height() const override { return surface_h_; }
    double window_width() const override { return window_w_; }
    double window_height() const override { return window_h_; }

    void begin_frame(Color clear) override;
    void set_view(const Rect& view) override;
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
    void end_frame() override {}
    // Records the request; writes the picture too when this run paints.
    bool screenshot(const std::string& path) override;
    void set_fullscreen(bool on) override { fullscreen_ = on; }
    bool fullscreen() const override { return fullscreen_; }

    bool painting() const { return paint_; }
    // Paints from now on, or stops painting (a tool that keeps only some frames' pictures).
    void set_painting(bool on) { paint_ = on; }
    // Keeps the texts and sprites of the frame being drawn (the last one, once it ended).
    // Only a painting run knows the fonts, so only a painting run records.
    void record_draws(bool on) { record_ = on; }
    const std::vector<DrawnText>& drawn_texts() const { return texts_; }
    const std::vector<DrawnSprite>& drawn_sprites() const { return sprites_; }
    // Writes the picture without recording a request; false when not painting or unwritable.
    bool save_picture(const std::string& path);
    // A picture of a whole room: while set, the surface is the room at one pixel per world
    // unit, every view shows all of it, and the overlay (which belongs to the screen) is not
    // drawn. Nothing clears it back but a call with nullopt.
    void show_whole_room(std::optional<Rect> room);

private:
    // The painter for the current surface size (made again when the size changed); null when
    // not painting, or in the overlay during a whole-room picture.
    draw::Canvas* canvas();
    void release();

    const Manifest& assets_;
    EventLog& events_;
    int display_w_, display_h_;
    bool paint_;
    double surface_w_ = kOverlayWidth, surface_h_ = kOverlayHeight;
    double window_w_ = kOverlayWidth, window_h_ = kOverlayHeight;
    std::optional<Rect> whole_room_;
    bool in_overlay_ = false;

    SDL_Surface* target_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<draw::Canvas> canvas_;
    Rect space_{0, 0, kOverlayWidth, kOverlayHeight};
    bool record_ = false;
    std::vector<DrawnText> texts_;
    std::vector<DrawnSprite> sprites_;
    Rect to_overlay(const Rect& r) const;
    bool fullscreen_ = false;
};

} // namespace plat
