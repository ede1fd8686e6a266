// The one interface between the game and the machine it runs on.
//
// Two backends implement it: the SDL2 backend (a real window, sound and input) and the headless
// backend (no window, no audio device, input from a script, every outward service recorded).
// Nothing above this layer includes SDL.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets.hpp"
#include "platform/events.hpp"
#include "platform/ini_store.hpp"
#include "platform/rng.hpp"

namespace plat {

class SaveQueue;

struct Color {
    std::uint8_t r = 255, g = 255, b = 255;
    friend bool operator==(const Color&, const Color&) = default;
};
inline constexpr Color kWhite{255, 255, 255};
inline constexpr Color kBlack{0, 0, 0};

// The screen overlay is a fixed space of this size on top of the world, whatever the display.
inline constexpr double kOverlayWidth = 480;
inline constexpr double kOverlayHeight = 270;

// Keyboard keys the game reads. The order is fixed: scripts and dumps name keys, never numbers.
enum class Key : int {
    Left, Right, Up, Down,
    L, S, R, M, E,
    Digit1, Digit2, Digit3, Digit4,
    Back,      // Backspace, Escape and a phone's back button
    Enter, Space, Escape, F11,
    Restart,   // restart the level at once
    // The menus' directions: the arrows and the pad's D-pad and stick always raise them (the
    // menus also walk with left, right, up and down, so with whatever the player bound).
    MenuLeft, MenuRight, MenuUp, MenuDown,
    Count
};
inline constexpr int kKeyCount = static_cast<int>(Key::Count);

// Script and command-line names of the keys ("left", "1", "back", ...); nullopt for an unknown name.
std::optional<Key> key_from_name(std::string_view name);
std::string_view key_name(Key key);

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

struct TextStyle {
    HAlign halign = HAlign::Left;
    VAlign valign = VAlign::Top;
    double line_sep = -1;   // distance between line tops; -1 uses the font's own line height
    double wrap_width = -1; // -1 never wraps
    double xscale = 1, yscale = 1, angle = 0;
    Color color = kWhite;
    double alpha = 1;
};

struct Vertex {
    double x = 0, y = 0;
    Color color = kWhite;
    double alpha = 1;
};

struct Rect {
    double x = 0, y = 0, w = 0, h = 0;
};

// Drawing. World drawing goes through view 0; overlay drawing through the 480 by 270 overlay
// space, both scaled crisply onto the drawing surface.
class Video {
public:
    virtual ~Video() = default;

    // The real display's size in pixels (the headless backend reports --display).
    virtual void display_size(int& w, int& h) const = 0;
    virtual void set_surface_size(double w, double h) = 0;
    virtual void set_window_size(double w, double h) = 0;
    virtual void center_window() = 0;
    virtual void reset_display(int antialias, bool vsync) = 0;
    virtual void flush_textures() = 0;
    // False when nothing drawn can ever be seen (a headless run that takes no pictures), so
    // that drawing which only builds what it hands over may skip the work.
    virtual bool shows_pictures() const { return true; }
    virtual double surface_width() const = 0;
    virtual double surface_height() const = 0;
    virtual double window_width() const = 0;
    virtual double window_height() const = 0;

    virtual void begin_frame(Color clear) = 0;
    virtual void set_view(const Rect& view) = 0;   // world space for the draws that follow
    virtual void set_overlay(double w, double h) = 0; // overlay space for the draws that follow
    virtual void draw_sprite(int sprite, int frame, double x, double y, double xscale, double yscale,
                             double angle, Color color, double alpha) = 0;
    // A sprite repeated to fill a rectangle of the current space (backgrounds).
    virtual void draw_sprite_tiled(int sprite, int frame, double x, double y, bool htile, bool vtile,
                                   Color color, double alpha) = 0;
    // A block of cols x rows copies of a sprite at scale 1, the copy (c, r) with its origin at
    // (x + c * tile_w, y + r * tile_h); the top row shows `top` instead (a block of ground and
    // its grass). A window keeps such a block as one picture; this draws it copy by copy.
    virtual void draw_sprite_block(int top, int inner, int frame, double x, double y, double tile_w, double tile_h,
                                   int cols, int rows, Color color, double alpha) {
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c)
                draw_sprite(r == 0 ? top : inner, frame, x + c * tile_w, y + r * tile_h, 1, 1, 0, color, alpha);
    }
    virtual void draw_text(int font, double x, double y, std::string_view utf8, const TextStyle& style) = 0;
    virtual void draw_triangle_strip(std::span<const Vertex> strip) = 0;
    virtual void draw_rect(const Rect& r, Color color, double alpha) = 0;
    virtual void end_frame() = 0;
    // Writes what the last frame drew; false when the file cannot be written.
    virtual bool screenshot(const std::string& path) = 0;
    // Covering the whole display; a machine without windows is never anything else.
    virtual void set_fullscreen(bool) {}
    virtual bool fullscreen() const { return false; }
};

// Sound. Sounds are named by their manifest index; a sound "plays" while some channel plays it.
class Audio {
public:
    virtual ~Audio() = default;
    virtual void set_channels(int count) = 0;
    virtual void play(int sound, int priority, bool loop) = 0;
    virtual bool is_playing(int sound) const = 0;
    virtual void pause(int sound) = 0;
    virtual void resume(int sound) = 0;
    virtual bool is_paused(int sound) const = 0;
    virtual void stop_all() = 0;
    // Loudness in percent: of the looping sounds (the music), and of every other sound.
    virtual void set_volumes(int /*music*/, int /*effects*/) {}
    // Advances simulated playback by one frame (the headless backend's clock; SDL ignores it).
    virtual void tick(double seconds) = 0;

    // What plays now, each sound with its loudness in percent, for the state dump.
    struct Playing {
        std::string name;
        int volume = 100;
        bool paused = false, loop = false;
    };
    virtual std::vector<Playing> playing() const { return {}; }
    virtual int music_volume() const { return 100; }
    virtual int effects_volume() const { return 100; }
};

// One on-screen key: an overlay rectangle that raises a keyboard key while touched.
struct VirtualKey {
    Rect rect;
    Key key;
};

// Where the player's latest press came from (a key, a pad button or stick, a mouse button, a
// finger). Moving the mouse is no press.
enum class InputDevice { None, Keyboard, Pad, Mouse, Touch };

// Input as the frame sees it. The backend fills a fresh snapshot before each frame.
class Input {
public:
    bool held(Key k) const { return held_[idx(k)]; }
    bool pressed(Key k) const { return pressed_[idx(k)]; }
    bool released(Key k) const { return released_[idx(k)]; }
    // The first pointer (the mouse, or the first finger), in overlay units.
    double pointer_x() const { return px_; }
    double pointer_y() const { return py_; }
    bool pointer_held() const { return pointer_held_; }
    bool pointer_went_down() const { return pointer_down_; }
    bool pointer_went_up() const { return pointer_up_; }
    // The pointer stands elsewhere than when the last frame began: the mouse moved, a finger slid.
    bool pointer_moved() const { return pointer_moved_; }

    InputDevice last_device() const { return last_device_; }
    // The keyboard key (its key code, see platform/controls.hpp) and the pad button (its number)
    // that went down this frame, for a screen that asks the player to press the key to bind;
    // 0 and -1 when none did.
    int key_code_pressed() const { return key_code_pressed_; }
    int pad_button_pressed() const { return pad_button_pressed_; }
    void set_key_code_pressed(int code) { key_code_pressed_ = code; }
    void set_pad_button_pressed(int button) { pad_button_pressed_ = button; }
    // The machine has a touch screen and nothing else to play with (a phone or a tablet).
    bool touch_only() const { return touch_only_; }

    int add_virtual_key(const Rect& rect, Key key);
    const std::vector<VirtualKey>& virtual_keys() const { return vkeys_; }

    // Backend side: the raw key states, then derive() applies the on-screen keys and computes
    // the edges against the previous frame.
    void begin_frame();
    void set_raw_key(Key k, bool down);
    void set_pointer(double x, double y) {
        if (x != px_ || y != py_) pointer_moved_ = true;
        px_ = x;
        py_ = y;
    }
    void pointer_button(bool down);
    // Touches on the screen (fingers, and the mouse while held), in overlay units.
    void set_touches(std::vector<std::pair<double, double>> touches) { touches_ = std::move(touches); }
    void derive();
    void set_last_device(InputDevice d) { last_device_ = d; }
    void set_touch_only(bool on) { touch_only_ = on; }

private:
    static int idx(Key k) { return static_cast<int>(k); }
    bool raw_[kKeyCount] = {};
    bool tapped_[kKeyCount] = {}; // went down since the last frame, even if already up again
    bool held_[kKeyCount] = {};
    bool prev_held_[kKeyCount] = {};
    bool pressed_[kKeyCount] = {};
    bool released_[kKeyCount] = {};
    double px_ = -1, py_ = -1;
    bool pointer_held_ = false, pointer_down_ = false, pointer_up_ = false, pointer_moved_ = false;
    std::vector<std::pair<double, double>> touches_;
    std::vector<VirtualKey> vkeys_;
    InputDevice last_device_ = InputDevice::None;
    bool touch_only_ = false;
    int key_code_pressed_ = 0, pad_button_pressed_ = -1;
};

// Services of the operating system.
// What the system tells the player about the clipboard, in the player's language: the game
// hands the words down whenever the language changes.
struct SystemWords {
    std::string link_copied; // the link follows on the next line
    std::string link_failed; // likewise
    std::string text_copied;
};

class System {
public:
    virtual ~System() = default;
    void set_words(SystemWords words) { words_ = std::move(words); }
    const SystemWords& words() const { return words_; }
    virtual void open_link(const std::string& url) = 0;
    virtual void share_text(const std::string& text) = 0;
    virtual void keep_screen_on() = 0;
    virtual std::string os_name() const = 0; // "linux", "android", "ios", ...
    // True once for each time the system paused the application since the last call.
    virtual bool take_paused_by_system() = 0;
    virtual void end_game() = 0;
    virtual bool end_requested() const = 0;

private:
    SystemWords words_;
};

// A backend owns the pieces above and the clock. The frame loop asks it to pump events before
// each frame; the simulation never reads the clock.
class Controls;

class Backend {
public:
    virtual ~Backend() = default;
    virtual Video& video() = 0;
    virtual Audio& audio() = 0;
    virtual Input& input() = 0;
    virtual System& system() = 0;
    // Reads the machine's events into input(); false when the player closed the window.
    virtual bool pump(long frame) = 0;
    // Wall-clock time for pacing the loop, and a nap until the next frame is due.
    virtual double seconds() const = 0;
    virtual void sleep(double seconds) = 0;
    // Where the game's keys come from from now on (see platform/controls.hpp).
    virtual void set_controls(const Controls& controls) = 0;
};

struct Services {
    Video& video;
    Audio& audio;
    Input& input;
    System& system;
    IniStore& store;
    Rng& rng;
    const Manifest& assets;
    EventLog& events;
    bool rng_fixed = false; // a seed was given: start-up must not reseed from the clock
    // Where saves of the store go to disk off the frame; none: they are made at once.
    SaveQueue* saves = nullptr;
};

} // namespace plat
