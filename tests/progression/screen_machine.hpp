// A world over the game's real room list and kinds, with every room empty unless a test fills
// it, and a video that writes down what each frame drew: the screens' texts and images are
// checked against that record.
#pragma once

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "engine/world.hpp"
#include "platform/platform.hpp"
#include "rooms/room_order.hpp"
#include "shell/globals.hpp"
#include "support/game_harness.hpp"
#include "support/null_services.hpp"

namespace progression_test {

struct DrawnText {
    int font;
    double x, y;
    std::string text;
    plat::TextStyle style;
};

struct DrawnSprite {
    int sprite;
    int frame;
    double x, y, xscale, yscale, angle;
    double alpha;
};

class RecordingVideo final : public plat::Video {
public:
    void display_size(int& w, int& h) const override { w = 1920; h = 1080; }
    void set_surface_size(double, double) override {}
    void set_window_size(double, double) override {}
    void center_window() override {}
    void reset_display(int, bool) override {}
    void flush_textures() override {}
    double surface_width() const override { return 480; }
    double surface_height() const override { return 270; }
    double window_width() const override { return 480; }
    double window_height() const override { return 270; }
    void begin_frame(plat::Color) override {
        texts.clear();
        sprites.clear();
        in_overlay = false;
    }
    void set_view(const plat::Rect&) override {}
    void set_overlay(double, double) override { in_overlay = true; }
    void draw_sprite(int sprite, int frame, double x, double y, double xs, double ys, double angle, plat::Color,
                     double alpha) override {
        if (in_overlay) sprites.push_back({sprite, frame, x, y, xs, ys, angle, alpha});
        else world_sprites.push_back({sprite, frame, x, y, xs, ys, angle, alpha});
    }
    void draw_sprite_tiled(int, int, double, double, bool, bool, plat::Color, double) override {}
    void draw_text(int font, double x, double y, std::string_view text, const plat::TextStyle& style) override {
        texts.push_back({font, x, y, std::string(text), style});
    }
    void draw_triangle_strip(std::span<const plat::Vertex>) override {}
    void draw_rect(const plat::Rect&, plat::Color, double) override {}
    void end_frame() override {}
    bool screenshot(const std::string& path) override {
        shots.push_back(path);
        return shots_work;
    }

    std::vector<DrawnText> texts;     // the last frame's, in drawing order
    std::vector<DrawnSprite> sprites; // the last frame's overlay sprites, in drawing order
    std::vector<DrawnSprite> world_sprites;
    std::vector<std::string> shots;
    bool shots_work = true;
    bool in_overlay = false;
};

class PausableSystem final : public plat::System {
public:
    void open_link(const std::string&) override {}
    void share_text(const std::string&) override {}
    void keep_screen_on() override {}
    std::string os_name() const override { return "test"; }
    bool take_paused_by_system() override { return std::exchange(paused, false); }
    void end_game() override { ended = true; }
    bool end_requested() const override { return ended; }
    bool paused = false;
    bool ended = false;
};

// The fonts and images the screens name, made up in code.
inline void add_screen_assets(plat::Manifest& a) {
    for (const char* f : {"fnt_d3_xsmall", "fnt_d3_small", "fnt_d3", "fnt_d3_medium", "fnt_d3_big", "fnt_press_start_p2",
                          "fnt_press_start_p2_medium", "fnt_press_start_p2_medium_LEVEL", "fnt_press_start_p2_LOCKED"})
        a.add_font({f, std::string(f) + ".ttf", 16});
    auto sprite = [&](const std::string& name, int w, int h, int frames = 1) {
        plat::SpriteInfo s;
        s.name = name;
        s.image = name + ".png";
        s.frames = frames;
        s.width = w;
        s.height = h;
        s.xorigin = w / 2.0;
        s.yorigin = h / 2.0;
        s.bbox_right = w - 1;
        s.bbox_bottom = h - 1;
        a.add_sprite(s);
    };
    sprite("sp_black_effect", 240, 135);
    sprite("sp_box", 16, 16, 4);
    sprite("sp_box_eyes", 16, 16, 8);
    for (const char* s : {"sp_level_button", "sp_level_feedback"}) sprite(s, 1370, 770);
    sprite("sp_level_button_glow", 147, 87);
    sprite("sp_dark_background", 480, 270);
    sprite("sp_nav_button", 72, 36);
    sprite("sp_nav_button_feedback", 72, 36);
    sprite("sp_locked", 320, 200);
    sprite("sp_POR_SPA_locked", 320, 200);
    sprite("sp_room_change_transition", 480, 100);
    sprite("sp_pause_sign", 40, 40);
    for (const char* lang : {"", "POR_", "SPA_"})
        for (const char* b : {"resume", "restart", "exit", "quit"})
            for (const char* f : {"", "_feedback"}) sprite(std::string("sp_") + lang + b + f, 380, 96);
    sprite("sp_health_heart", 24, 24);
    sprite("sp_health_heart_empty", 24, 24);
}

// One frame's input: the pointer at (x, y) doing what the flags say, and keys going down or up.
struct Frame {
    double x = -1, y = -1;
    bool press = false, release = false;
    std::vector<plat::Key> down, up;
};

class ScreenMachine {
public:
    ScreenMachine() {
        add_screen_assets(assets);
        click = assets.sound("snd_button_pressed");
        if (click < 0) {
            assets.add_sound({"snd_button_pressed", "snd_button_pressed.wav"});
            click = assets.sound("snd_button_pressed");
        }
        rooms::register_all_kinds();
    }

    // Every room of the game, in its order; `fill` may place instances in them.
    static std::vector<eng::RoomDef> game_rooms() {
        std::vector<eng::RoomDef> rooms;
        for (const std::string& name : rooms::room_names()) {
            eng::RoomDef r;
            r.name = name;
            rooms.push_back(std::move(r));
        }
        return rooms;
    }
    static eng::RoomDef& room(std::vector<eng::RoomDef>& rooms, const std::string& name) {
        return *std::find_if(rooms.begin(), rooms.end(), [&](const eng::RoomDef& r) { return r.name == name; });
    }
    static void place(std::vector<eng::RoomDef>& rooms, const std::string& room_name, const std::string& kind,
                      double x = 0, double y = 0) {
        eng::PlacedInstance p;
        p.kind = kind;
        p.x = x;
        p.y = y;
        p.source = "test: " + kind;
        room(rooms, room_name).instances.push_back(std::move(p));
    }

    void start(std::vector<eng::RoomDef> rooms, const std::string& first) {
        world = std::make_unique<eng::World>(services(), std::move(rooms));
        world->set_user(&globals);
        world->on_room_entered = [this](int index, bool restart) {
            entered.push_back(world->rooms()[static_cast<std::size_t>(index)].name + (restart ? " (restart)" : ""));
        };
        world->start(world->find_room(first));
    }

    // The first-run settings file: level 1 open, every other level locked.
    void first_run_settings() {
        store.open();
        store.write_real("level", "1", 1);
        for (int n = 2; n <= 20; ++n) store.write_real("level", std::to_string(n), 0);
        store.close();
    }
    void set_level_key(int level, double value) {
        store.open();
        store.write_real("level", std::to_string(level), value);
        store.close();
    }

    void step() { step(Frame{.x = pointer_x, .y = pointer_y}); }
    void step(const Frame& f) {
        input.begin_frame();
        for (plat::Key k : f.down) input.set_raw_key(k, true);
        for (plat::Key k : f.up) input.set_raw_key(k, false);
        input.set_pointer(f.x, f.y);
        if (f.press) input.pointer_button(true);
        if (f.release) input.pointer_button(false);
        input.derive();
        world->step();
    }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) step({.x = pointer_x, .y = pointer_y});
    }
    // A tap: pressed in one frame, released in the next, the pointer staying put.
    void tap(double x, double y) {
        pointer_x = x;
        pointer_y = y;
        step({.x = x, .y = y, .press = true});
        step({.x = x, .y = y, .release = true});
    }
    // A key pressed in one frame and released in the next.
    void key_tap(plat::Key k) {
        step({.x = pointer_x, .y = pointer_y, .down = {k}});
        step({.x = pointer_x, .y = pointer_y, .up = {k}});
    }

    std::string room_name() const { return world->room().name; }
    std::string sprite_name(int id) const { return id < 0 ? "" : assets.sprites()[static_cast<std::size_t>(id)].name; }
    std::string font_name(int id) const { return id < 0 ? "" : assets.fonts()[static_cast<std::size_t>(id)].name; }
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const DrawnText& t : video.texts) out.push_back(t.text);
        return out;
    }
    std::vector<std::string> sprites_drawn() const {
        std::vector<std::string> out;
        for (const DrawnSprite& s : video.sprites) out.push_back(sprite_name(s.sprite));
        return out;
    }
    std::optional<DrawnSprite> last_sprite(const std::string& name) const {
        std::optional<DrawnSprite> found;
        for (const DrawnSprite& s : video.sprites)
            if (sprite_name(s.sprite) == name) found = s;
        return found;
    }
    int clicks() const { return static_cast<int>(std::count(audio.played.begin(), audio.played.end(), click)); }

    plat::Services services() { return {video, audio, input, system, store, rng, assets, events}; }

    testing_support::TempDir dir;
    RecordingVideo video;
    testing_support::SilentAudio audio;
    plat::Input input;
    PausableSystem system;
    plat::IniStore store{dir.path()};
    plat::Rng rng{7};
    plat::Manifest assets;
    plat::EventLog events;
    shell::Globals globals;
    std::unique_ptr<eng::World> world;
    std::vector<std::string> entered; // rooms entered, in order
    double pointer_x = -1, pointer_y = -1;
    int click = -1;
};

} // namespace progression_test
