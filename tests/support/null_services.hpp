// A quiet machine for runtime tests: nothing is drawn or heard, and every draw is counted (or,
// with a RecordingVideo, written down).
#pragma once

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/platform.hpp"
#include "support/recording_video.hpp"

namespace testing_support {

class CountingVideo final : public plat::Video {
public:
    void display_size(int& w, int& h) const override { w = 1920; h = 1080; }
    void set_surface_size(double w, double h) override { sw = w; sh = h; }
    void set_window_size(double w, double h) override { ww = w; wh = h; }
    void center_window() override {}
    void reset_display(int, bool) override {}
    void flush_textures() override { ++flushes; }
    double surface_width() const override { return sw; }
    double surface_height() const override { return sh; }
    double window_width() const override { return ww; }
    double window_height() const override { return wh; }
    void begin_frame(plat::Color) override {}
    void set_view(const plat::Rect&) override {}
    void set_overlay(double, double) override {}
    void draw_sprite(int sprite, int, double, double, double, double, double, plat::Color, double) override {
        drawn.push_back(sprite);
    }
    void draw_sprite_tiled(int, int, double, double, bool, bool, plat::Color, double) override {}
    void draw_text(int, double, double, std::string_view, const plat::TextStyle&) override {}
    void draw_triangle_strip(std::span<const plat::Vertex>) override {}
    void draw_rect(const plat::Rect&, plat::Color, double) override {}
    void end_frame() override {}
    bool screenshot(const std::string&) override { return true; }

    std::vector<int> drawn;
    int flushes = 0;
    double sw = 480, sh = 270, ww = 480, wh = 270;
};

// Remembers what was played; a sound counts as playing until stop_all().
class SilentAudio final : public plat::Audio {
public:
    void set_channels(int) override {}
    void play(int sound, int, bool) override { played.push_back(sound); }
    bool is_playing(int sound) const override {
        return std::find(played.begin(), played.end(), sound) != played.end();
    }
    void pause(int) override {}
    void resume(int) override {}
    bool is_paused(int) const override { return false; }
    void stop_all() override { played.clear(); }
    void tick(double) override {}
    std::vector<int> played;
};

// Opens no link and shares nothing, but writes both down; `paused` stands for the system
// pausing the game once (a call, the app sent to the background).
class QuietSystem final : public plat::System {
public:
    void open_link(const std::string& url) override { links.push_back(url); }
    void share_text(const std::string& text) override { shares.push_back(text); }
    void keep_screen_on() override {}
    std::string os_name() const override { return "test"; }
    bool take_paused_by_system() override { return std::exchange(paused, false); }
    void end_game() override { ended = true; }
    bool end_requested() const override { return ended; }
    std::vector<std::string> links, shares;
    bool paused = false;
    bool ended = false;
};

// The game's built art, read once: the sizes, origins and collision boxes its sprites really have.
inline const plat::Manifest& built_assets() {
    static const plat::Manifest built = plat::Manifest::load(MORBRINDLE_BUILD_ASSETS);
    return built;
}

// Copies one sprite of the built art into `to`, for tests that need its real size rather than a
// simple one. Throws, naming it, when the art has no such sprite.
inline int add_built_sprite(plat::Manifest& to, const std::string& name) {
    to.add_sprite(built_assets().sprites()[static_cast<std::size_t>(built_assets().need_sprite(name))]);
    return to.sprite(name);
}

// Owns one of everything a World needs. Sprites are made up in code or copied from the built
// art, so tests need no files of their own.
template <class Screen>
struct MachineWith {
    Screen video;
    SilentAudio audio;
    plat::Input input;
    QuietSystem system;
    plat::IniStore store{""};
    plat::Rng rng{7};
    plat::Manifest assets;
    plat::EventLog events;

    // A collision box in frame pixels, edges inclusive, as the art marks it.
    struct Collision {
        int left, top, right, bottom;
    };

    // A sprite of w x h with its origin at the top left and a full collision box.
    int add_sprite(const std::string& name, int w, int h, double ox = 0, double oy = 0,
                   plat::Shape shape = plat::Shape::Rect, int frames = 1) {
        return add_sprite(name, w, h, ox, oy, {0, 0, w - 1, h - 1}, frames, shape);
    }
    int add_sprite(const std::string& name, int w, int h, double ox, double oy, Collision box, int frames = 1,
                   plat::Shape shape = plat::Shape::Rect) {
        plat::SpriteInfo s;
        s.name = name;
        s.image = name + ".png";
        s.frames = frames;
        s.width = w;
        s.height = h;
        s.xorigin = ox;
        s.yorigin = oy;
        s.bbox_left = box.left;
        s.bbox_top = box.top;
        s.bbox_right = box.right;
        s.bbox_bottom = box.bottom;
        s.shape = shape;
        assets.add_sprite(s);
        return assets.sprite(name);
    }

    int add_built_sprite(const std::string& name) { return testing_support::add_built_sprite(assets, name); }
    void add_built_sprites(std::initializer_list<const char*> names) {
        for (const char* name : names) add_built_sprite(name);
    }

    int add_sound(const std::string& name) {
        assets.add_sound({name, name + ".wav"});
        return assets.sound(name);
    }

    plat::Services services() { return {video, audio, input, system, store, rng, assets, events}; }
};

using NullMachine = MachineWith<CountingVideo>;
using RecordingMachine = MachineWith<RecordingVideo>;

} // namespace testing_support
