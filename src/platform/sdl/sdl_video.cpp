#include "platform/sdl/sdl_video.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <stdexcept>
#include <string_view>

#include "platform/sdl/sdl_window_manager.hpp"
#include "platform/sdl/window_icon.hpp"
#ifdef __EMSCRIPTEN__
#include "platform/web/page.hpp"
#endif

namespace plat {

namespace {

int whole_pixels(double size) {
    return std::max(1, static_cast<int>(std::lround(size)));
}

constexpr Uint64 kNoticeMillis = 2000;

#ifndef __EMSCRIPTEN__
bool names_a_software_rasterizer(std::string_view name) {
    std::string lower(name);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (std::string_view cpu : {"llvmpipe", "softpipe", "software rasterizer", "swrast", "swiftshader"})
        if (lower.find(cpu) != std::string::npos) return true;
    return false;
}

// True when the renderer is OpenGL whose driver fills pixels on the CPU, as Mesa does on a
// machine without a usable GPU (a virtual machine, a remote or virtual X display).
bool gl_on_the_cpu(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return false;
    if (std::string_view(info.name).rfind("opengl", 0) != 0 || !SDL_GL_GetCurrentContext()) return false;
    using GetString = const unsigned char* (*)(unsigned);
    auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!get_string) return false;
    constexpr unsigned kGlRenderer = 0x1F01;
    const unsigned char* name = get_string(kGlRenderer);
    return name && names_a_software_rasterizer(reinterpret_cast<const char*>(name));
}

// A GL driver that rasterizes on the CPU runs every copy through a general shader pipeline,
// and then SDL hands each finished picture to the X server through GL once more. SDL's own
// software renderer does the same copies with plain blitters and puts the picture straight
// into the window: in a 960 x 540 window it costs well under half the CPU, and its pixels are
// exactly those of the headless pictures, which are drawn by the same renderer. Frames stay
// paced by the game loop's own timer, which never relied on vsync. A player who names a
// render driver (SDL_RENDER_DRIVER) gets that one.
SDL_Renderer* cheaper_than_gl_on_the_cpu(SDL_Window* window, SDL_Renderer* renderer) {
    const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if ((asked && *asked) || !gl_on_the_cpu(renderer)) return renderer;
    SDL_DestroyRenderer(renderer);
    // Without this SDL would show the software picture through GL again.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Renderer* software = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE))
        return software;
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
}
#endif

} // namespace

SdlVideo::SdlVideo(const Manifest& assets) : assets_(assets) {
    window_ = SDL_CreateWindow("Morbrindle", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, whole_pixels(window_w_),
                               whole_pixels(window_h_), SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
#ifndef __EMSCRIPTEN__
    if (renderer_) renderer_ = cheaper_than_gl_on_the_cpu(window_, renderer_);
#endif
#ifdef __EMSCRIPTEN__
    if (!renderer_) {
        // A browser without WebGL draws through SDL's software renderer, whose picture has the
        // window's size in CSS pixels: on a HiDPI screen's larger canvas it would fill one corner.
        SDL_DestroyWindow(window_);
        window_ = SDL_CreateWindow("Morbrindle", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, whole_pixels(window_w_),
                                   whole_pixels(window_h_), SDL_WINDOW_RESIZABLE);
        if (!window_) throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
    }
#endif
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer_) {
        const std::string why = SDL_GetError();
        SDL_DestroyWindow(window_);
        throw std::runtime_error("cannot draw in the window: " + why);
    }
    set_window_icon(window_, assets_);
    make_surface_texture();
    canvas_ = std::make_unique<draw::Canvas>(assets_, renderer_, whole_pixels(surface_w_), whole_pixels(surface_h_));
    set_overlay(kOverlayWidth, kOverlayHeight);
    blocks_ = std::make_unique<BlockCache>(assets_, renderer_);
    report_ = std::getenv("MORBRINDLE_DRAW_STATS") != nullptr;
}

SdlVideo::~SdlVideo() {
    blocks_.reset();
    canvas_.reset();
    if (surface_) SDL_DestroyTexture(surface_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
}

void SdlVideo::make_surface_texture() { make_surface_texture(whole_pixels(surface_w_), whole_pixels(surface_h_)); }

void SdlVideo::make_surface_texture(int w, int h) {
    if (surface_) SDL_DestroyTexture(surface_);
    surface_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!surface_) {
        std::cerr << "morbrindle: cannot make a " << w << " x " << h << " drawing surface: " << SDL_GetError() << "\n";
        return;
    }
    SDL_SetTextureScaleMode(surface_, SDL_ScaleModeNearest);
    // Every frame paints it whole and opaque: the copy into the window need not blend.
    SDL_SetTextureBlendMode(surface_, SDL_BLENDMODE_NONE);
    if (canvas_) canvas_->set_size(w, h);
}

void SdlVideo::display_size(int& w, int& h) const {
#ifdef __EMSCRIPTEN__
    // In a page the "display" is the browser window, held in landscape as the game is played.
    web::landscape_size(w, h);
    if (w > 0 && h > 0) return;
#endif
    SDL_DisplayMode mode{};
    const int display = std::max(SDL_GetWindowDisplayIndex(window_), 0);
    if (SDL_GetDesktopDisplayMode(display, &mode) == 0 && mode.w > 0 && mode.h > 0) {
        w = mode.w;
        h = mode.h;
    } else {
        w = 1920;
        h = 1080;
    }
}

void SdlVideo::set_surface_size(double w, double h) {
    if (!(w > 0 && h > 0)) return;
    const bool changed = whole_pixels(w) != whole_pixels(surface_w_) || whole_pixels(h) != whole_pixels(surface_h_);
    surface_w_ = w;
    surface_h_ = h;
    if (changed || !surface_) make_surface_texture();
}

void SdlVideo::set_window_size(double w, double h) {
    if (!(w > 0 && h > 0)) return;
    window_w_ = w;
    window_h_ = h;
    // While covering the display the new size waits for the return to a window, as it does in
    // a real fullscreen.
    if (covering_) {
        windowed_.w = whole_pixels(w);
        windowed_.h = whole_pixels(h);
        return;
    }
#ifndef __EMSCRIPTEN__
    // A page's canvas follows the browser window; sizing it here would stretch the picture.
    SDL_SetWindowSize(window_, whole_pixels(w), whole_pixels(h));
#endif
}

void SdlVideo::center_window() {
    if (covering_) {
        windowed_.x = windowed_.y = SDL_WINDOWPOS_CENTERED;
        return;
    }
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

void SdlVideo::reset_display(int /*antialias*/, bool vsync) {
    // Antialiasing is never turned on: the art is drawn pixel for pixel.
    SDL_RenderSetVSync(renderer_, vsync ? 1 : 0);
}

void SdlVideo::flush_textures() {
    canvas_->flush_textures();
    blocks_->flush();
}

void SdlVideo::set_target(SDL_Texture* target) {
    if (SDL_GetRenderTarget(renderer_) == target) return;
    ++switches_;
    SDL_SetRenderTarget(renderer_, target);
}

void SdlVideo::set_view(const Rect& view) {
    view_ = view;
    overlay_ = Rect{};
    canvas_->set_view(view);
}

void SdlVideo::set_overlay(double w, double h) {
    overlay_ = Rect{0, 0, w, h};
    canvas_->set_view(draw::overlay_space(canvas_->width(), canvas_->height(), w, h));
}

bool SdlVideo::stretch_veil(const Rect& box, double& x, double& y, double& xscale, double& yscale) const {
    const Rect& space = canvas_->space();
    if (!(overlay_.w > 0 && overlay_.h > 0) || (space.w <= overlay_.w && space.h <= overlay_.h)) return false;
    if (box.x > 0 || box.y > 0 || box.x + box.w < overlay_.w || box.y + box.h < overlay_.h) return false;
    const double sx = space.w / overlay_.w, sy = space.h / overlay_.h;
    x = space.x + x * sx;
    y = space.y + y * sy;
    xscale *= sx;
    yscale *= sy;
    return true;
}

void SdlVideo::fit_page() {
#ifdef __EMSCRIPTEN__
    // A page's canvas is the whole browser window and changes with it. The surface gets the
    // largest whole number of pixels per view unit that fits, so the picture fills the window
    // as far as crisp pixels allow, and grows and shrinks when the window does.
    int out_w = 0, out_h = 0;
    if (!(view_.w > 0 && view_.h > 0) || SDL_GetRendererOutputSize(renderer_, &out_w, &out_h) != 0) return;
    const double scale = std::max(1.0, std::floor(std::min(out_w / view_.w, out_h / view_.h)));
    const int w = whole_pixels(view_.w * scale), h = whole_pixels(view_.h * scale);
    if (!surface_ || w != canvas_->width() || h != canvas_->height()) make_surface_texture(w, h);
#endif
}

void SdlVideo::begin_frame(Color clear) {
    if (!surface_) make_surface_texture();
    fit_page();
    set_target(surface_);
    canvas_->clear(clear);
}

void SdlVideo::draw_sprite(int sprite, int frame, double x, double y, double xscale, double yscale, double angle,
                           Color color, double alpha) {
    if (angle == 0) stretch_veil(canvas_->sprite_box(sprite, x, y, xscale, yscale, 0), x, y, xscale, yscale);
    canvas_->draw_sprite(sprite, frame, x, y, xscale, yscale, angle, color, alpha);
}

void SdlVideo::draw_sprite_tiled(int sprite, int frame, double x, double y, bool htile, bool vtile, Color color,
                                 double alpha) {
    canvas_->draw_sprite_tiled(sprite, frame, x, y, htile, vtile, color, alpha);
}

void SdlVideo::draw_sprite_block(int top, int inner, int frame, double x, double y, double tile_w, double tile_h,
                                 int cols, int rows, Color color, double alpha) {
    if (!blocks_->draw(*canvas_, surface_, top, inner, frame, x, y, tile_w, tile_h, cols, rows, color, alpha))
        Video::draw_sprite_block(top, inner, frame, x, y, tile_w, tile_h, cols, rows, color, alpha);
}

void SdlVideo::draw_text(int font, double x, double y, std::string_view utf8, const TextStyle& style) {
    canvas_->draw_text(font, x, y, utf8, style);
}

void SdlVideo::draw_triangle_strip(std::span<const Vertex> strip) { canvas_->draw_triangle_strip(strip); }

void SdlVideo::draw_rect(const Rect& r, Color color, double alpha) {
    Rect box = r;
    double w = 1, h = 1;
    if (stretch_veil(r, box.x, box.y, w, h)) {
        box.w *= w;
        box.h *= h;
    }
    canvas_->draw_rect(box, color, alpha);
}

void SdlVideo::draw_notice() {
    if (notice_.empty()) return;
    if (SDL_GetTicks64() >= notice_until_) {
        notice_.clear();
        return;
    }
    const Rect space = canvas_->space();
    set_overlay(kOverlayWidth, kOverlayHeight);
    // A notice of two lines carries an address, which needs the width of the screen.
    const bool two_lines = notice_.find('\n') != std::string::npos;
    const double w = two_lines ? 460 : 220, h = two_lines ? 40 : 28;
    canvas_->draw_rect(Rect{kOverlayWidth / 2 - w / 2, kOverlayHeight - 16 - h, w, h}, kBlack, two_lines ? 1.0 : 0.75);
    // The backend knows no font by name: any font the game ships will do.
    for (int font = 0; font < static_cast<int>(assets_.fonts().size()); ++font) {
        if (!canvas_->font_usable(font)) continue;
        TextStyle style;
        style.halign = HAlign::Center;
        style.valign = VAlign::Middle;
        // Smaller, so a whole address fits across the box.
        if (two_lines) style.xscale = style.yscale = 0.6;
        canvas_->draw_text(font, kOverlayWidth / 2, kOverlayHeight - 16 - h / 2, notice_, style);
        break;
    }
    canvas_->set_view(space);
}

void SdlVideo::end_frame() {
    if (!surface_) return;
    set_target(surface_);
    draw_notice();
    set_target(nullptr);
    int out_w = 0, out_h = 0;
    SDL_GetRendererOutputSize(renderer_, &out_w, &out_h);
    const draw::PixelRect picture = draw::letterbox(out_w, out_h, canvas_->width(), canvas_->height());
    // Black bars only where the picture leaves some: a window of the picture's own shape is
    // covered whole by the copy, and a second full-window fill would be wasted.
    const bool bars = picture.x > 0 || picture.y > 0 || picture.w < out_w || picture.h < out_h;
    if (bars) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }
    const SDL_Rect dst{picture.x, picture.y, picture.w, picture.h};
    SDL_RenderCopy(renderer_, surface_, nullptr, &dst);
    SDL_RenderPresent(renderer_);
    if (report_) report_frame(bars ? 2 : 1);
}

void SdlVideo::report_frame(long window_draws) {
    const long draws = canvas_->take_draw_calls() + window_draws;
    if (frames_ == 0) {
        report_since_ = SDL_GetTicks64();
        SDL_RendererInfo info{};
        if (!reported_renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && info.name) {
            std::cerr << "morbrindle: drawing with SDL's " << info.name << " renderer\n";
            reported_renderer_ = true;
        }
    }
    ++frames_;
    draws_ += draws;
    most_draws_ = std::max(most_draws_, draws);
    if (frames_ < 300) return;
    const double seconds = static_cast<double>(SDL_GetTicks64() - report_since_) / 1000;
    std::cerr << "morbrindle: per frame over the last " << frames_ << " frames: "
              << static_cast<double>(draws_) / frames_ << " draw calls (most " << most_draws_ << "), "
              << static_cast<double>(switches_) / frames_ << " render-target switches, "
              << (seconds > 0 ? (frames_ - 1) / seconds : 0) << " frames a second\n";
    frames_ = draws_ = most_draws_ = switches_ = 0;
}

bool SdlVideo::screenshot(const std::string& path) {
    if (!surface_) return false;
    SDL_Texture* before = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, surface_);
    const bool ok = canvas_->save_png(path);
    SDL_SetRenderTarget(renderer_, before);
    return ok;
}

bool SdlVideo::fullscreen() const {
    return covering_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void SdlVideo::toggle_fullscreen() {
    if (covering_) {
        uncover_display();
        return;
    }
    const bool full = fullscreen();
    // Without a window manager nobody carries out a fullscreen request, and SDL would go on
    // drawing for a display-sized window that never came (a zoomed, cropped picture).
    if (!full && !has_window_manager(window_)) {
        cover_display();
        return;
    }
    if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        std::cerr << "morbrindle: cannot switch fullscreen: " << SDL_GetError() << "\n";
}

void SdlVideo::cover_display() {
    SDL_Rect display{};
    if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window_), 0), &display) != 0) {
        std::cerr << "morbrindle: cannot switch fullscreen: " << SDL_GetError() << "\n";
        return;
    }
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
    covering_ = true;
    SDL_SetWindowBordered(window_, SDL_FALSE);
    SDL_SetWindowPosition(window_, display.x, display.y);
    SDL_SetWindowSize(window_, display.w, display.h);
}

void SdlVideo::uncover_display() {
    covering_ = false;
    SDL_SetWindowBordered(window_, SDL_TRUE);
    SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
    SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
}

void SdlVideo::window_resized(int w, int h) {
    // The player dragged the window, or fullscreen changed it: report what it really is now.
    if (w != whole_pixels(window_w_) || h != whole_pixels(window_h_)) {
        window_w_ = w;
        window_h_ = h;
    }
}

void SdlVideo::targets_reset() {
    // Only the picture is lost, and every frame paints the whole surface again.
}

void SdlVideo::device_reset() {
    canvas_->flush_textures();
    blocks_->flush();
    make_surface_texture();
}

void SdlVideo::show_notice(std::string text) {
    notice_ = std::move(text);
    // An address takes longer to read (or to copy out by hand) than a word.
    notice_until_ = SDL_GetTicks64() + (notice_.find('\n') != std::string::npos ? 3 : 1) * kNoticeMillis;
}

void SdlVideo::window_to_overlay(double wx, double wy, double& ox, double& oy) const {
    int win_w = 0, win_h = 0, out_w = 0, out_h = 0;
    SDL_GetWindowSize(window_, &win_w, &win_h);
    SDL_GetRendererOutputSize(renderer_, &out_w, &out_h);
    // On a HiDPI screen the renderer has more pixels than the window has coordinates.
    const double px = win_w > 0 ? wx * out_w / win_w : wx;
    const double py = win_h > 0 ? wy * out_h / win_h : wy;
    const draw::PixelRect picture = draw::letterbox(out_w, out_h, canvas_->width(), canvas_->height());
    const Rect space = draw::overlay_space(canvas_->width(), canvas_->height(), kOverlayWidth, kOverlayHeight);
    draw::window_to_space(picture, px, py, space.w, space.h, ox, oy);
    ox += space.x;
    oy += space.y;
}

} // namespace plat
