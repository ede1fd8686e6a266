/*
 * Paints frames into an in-memory surface through SDL's software renderer, or does nothing but
 * bookkeeping when painting is off. Draw calls ask canvas() for the painter, which builds surface,
 * renderer and canvas on demand and replaces them when the size changes. The current view or
 * overlay rectangle is kept in space_, which places the drawing and also converts recorded boxes
 * to overlay units.
 */
#include "platform/headless/headless_video.hpp"

#include <algorithm>
#include <cmath>
#include <iostream>

namespace plat {

namespace {

// Rounds to the nearest pixel but never below 1, so 540.5 gives 541 and 0.2 gives 1 rather than an
// empty surface.
int whole_pixels(double size) {
    return std::max(1, static_cast<int>(std::lround(size)));
}

} // namespace

HeadlessVideo::HeadlessVideo(const Manifest& assets, EventLog& events, int display_w, int display_h, bool paint)
    : assets_(assets), events_(events), display_w_(display_w), display_h_(display_h), paint_(paint) {}

HeadlessVideo::~HeadlessVideo() { release(); }

void HeadlessVideo::release() {
    // Torn down in reverse order of creation, since the canvas uses the renderer and the renderer
    // draws into the surface. Clearing the pointers lets this run again, as it does on a size
    // change and in the destructor.
    canvas_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (target_) SDL_FreeSurface(target_);
    renderer_ = nullptr;
    target_ = nullptr;
}

void HeadlessVideo::display_size(int& w, int& h) const {
    w = display_w_;
    h = display_h_;
}

void HeadlessVideo::set_surface_size(double w, double h) {
    surface_w_ = w;
    surface_h_ = h;
}

void HeadlessVideo::set_window_size(double w, double h) {
    window_w_ = w;
    window_h_ = h;
}

void HeadlessVideo::flush_textures() {
    if (canvas_) canvas_->flush_textures();
}

draw::Canvas* HeadlessVideo::canvas() {
    if (!paint_) return nullptr;
    const int w = whole_room_ ? whole_pixels(whole_room_->w) : whole_pixels(surface_w_);
    const int h = whole_room_ ? whole_pixels(whole_room_->h) : whole_pixels(surface_h_);
    // A change of size throws away the old picture with its surface; the setters only store sizes,
    // so this happens at the next draw.
    if (!target_ || target_->w != w || target_->h != h) {
        release();
        target_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        renderer_ = target_ ? SDL_CreateSoftwareRenderer(target_) : nullptr;
        if (!renderer_) {
            std::cerr << "morbrindle: cannot make a " << w << " x " << h << " picture: " << SDL_GetError()
                      << "; nothing is drawn\n";
            release();
            // Turning painting off makes later draws return early, so the failure is not retried
            // and reported for each of them.
            paint_ = false;
            return nullptr;
        }
        canvas_ = std::make_unique<draw::Canvas>(assets_, renderer_, w, h);
        // The view may have been set before this canvas existed, so it is handed over here.
        canvas_->set_view(space_);
    }
    // Tested after the canvas is made, so a frame that draws only overlay items still has a
    // picture to save.
    if (whole_room_ && in_overlay_) return nullptr;
    return canvas_.get();
}

void HeadlessVideo::show_whole_room(std::optional<Rect> room) {
    whole_room_ = room;
    // Clearing the room leaves space_ on the old rectangle until the next set_view or set_overlay.
    if (room) space_ = *room;
    if (canvas_) canvas_->set_view(space_);
}

void HeadlessVideo::begin_frame(Color clear) {
    // Last frame may have ended in the overlay, which a whole-room picture leaves out.
    in_overlay_ = false;
    texts_.clear();
    sprites_.clear();
    if (draw::Canvas* c = canvas()) c->clear(clear);
}

void HeadlessVideo::set_view(const Rect& view) {
    space_ = whole_room_ ? *whole_room_ : view;
    in_overlay_ = false;
    if (canvas_) canvas_->set_view(space_);
}

void HeadlessVideo::set_overlay(double w, double h) {
    space_ = Rect{0, 0, w, h};
    in_overlay_ = true;
    if (canvas_) canvas_->set_view(space_);
}

void HeadlessVideo::draw_sprite(int sprite, int frame, double x, double y, double xscale, double yscale,
                                double angle, Color color, double alpha) {
    draw::Canvas* c = canvas();
    if (!c) return;
    c->draw_sprite(sprite, frame, x, y, xscale, yscale, angle, color, alpha);
    // Fully transparent sprites are painted but not recorded, as nothing of them can be seen.
    if (record_ && alpha > 0) sprites_.push_back({sprite, to_overlay(c->sprite_box(sprite, x, y, xscale, yscale, angle)), alpha});
}

void HeadlessVideo::draw_sprite_tiled(int sprite, int frame, double x, double y, bool htile, bool vtile,
                                      Color color, double alpha) {
    if (draw::Canvas* c = canvas()) c->draw_sprite_tiled(sprite, frame, x, y, htile, vtile, color, alpha);
}

void HeadlessVideo::draw_sprite_block(int top, int inner, int frame, double x, double y, double tile_w,
                                      double tile_h, int cols, int rows, Color color, double alpha) {
    // A tall wall is hundreds of copies; a run that paints nothing need not hand over each one.
    if (!paint_) return;
    Video::draw_sprite_block(top, inner, frame, x, y, tile_w, tile_h, cols, rows, color, alpha);
}

void HeadlessVideo::draw_text(int font, double x, double y, std::string_view utf8, const TextStyle& style) {
    draw::Canvas* c = canvas();
    if (!c) return;
    c->draw_text(font, x, y, utf8, style);
    if (!record_ || style.alpha <= 0) return;
    DrawnText t{font, std::string(utf8), style, c->text_ink(font, x, y, utf8, style)};
    for (Rect& r : t.ink) r = to_overlay(r);
    if (!t.ink.empty()) texts_.push_back(std::move(t));
}

Rect HeadlessVideo::to_overlay(const Rect& r) const {
    // Shifts by the space's origin, then scales. In a space starting at x 100 and half the
    // overlay's width, sx is 2, so a box at x 130 and 10 wide lands at x 60 and 20 wide. An empty
    // space scales by 1 to avoid dividing by zero.
    const double sx = space_.w > 0 ? kOverlayWidth / space_.w : 1, sy = space_.h > 0 ? kOverlayHeight / space_.h : 1;
    return Rect{(r.x - space_.x) * sx, (r.y - space_.y) * sy, r.w * sx, r.h * sy};
}

void HeadlessVideo::draw_triangle_strip(std::span<const Vertex> strip) {
    if (draw::Canvas* c = canvas()) c->draw_triangle_strip(strip);
}

void HeadlessVideo::draw_rect(const Rect& r, Color color, double alpha) {
    if (draw::Canvas* c = canvas()) c->draw_rect(r, color, alpha);
}

bool HeadlessVideo::screenshot(const std::string& path) {
    events_.add({{"type", "screenshot"}, {"path", path}});
    // Without painting the request counts as a success, so the game goes on as if the file had
    // been written.
    return paint_ ? save_picture(path) : true;
}

bool HeadlessVideo::save_picture(const std::string& path) {
    // A canvas can outlive painting being switched off, so both are tested; only a painting run
    // without a canvas prints a message.
    if (!paint_ || !canvas_) {
        if (paint_) std::cerr << "morbrindle: no frame was drawn, so there is no picture for " << path << "\n";
        return false;
    }
    return canvas_->save_png(path);
}

} // namespace plat
