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
#include "app/subsystems.hpp"
#include "rooms/room_order.hpp"
#include "shell/globals.hpp"
#include "support/game_harness.hpp"
#include "support/null_services.hpp"
#include "support/placed.hpp"
#include "support/recording_video.hpp"

namespace progression_test {

using DrawnText = testing_support::TextDraw;
using DrawnSprite = testing_support::SpriteDraw;

// The fonts the screens write with, made up in code, and their images as the game's art has them:
// nothing on these screens measures a sprite.
inline void add_screen_assets(plat::Manifest& a) {
    for (const char* f : {"fnt_d3_xsmall", "fnt_d3_small", "fnt_d3", "fnt_d3_medium", "fnt_d3_big", "fnt_press_start_p2",
                          "fnt_press_start_p2_medium", "fnt_press_start_p2_medium_LEVEL", "fnt_press_start_p2_LOCKED"})
        a.add_font({f, std::string(f) + ".ttf", 16});
    for (const char* s : {"sp_black_effect", "sp_box", "sp_box_eyes", "sp_level_button", "sp_level_feedback",
                          "sp_level_button_glow", "sp_dark_background", "sp_nav_button", "sp_nav_button_feedback",
                          "sp_locked", "sp_POR_SPA_locked", "sp_room_change_transition", "sp_pause_sign",
                          "sp_health_heart", "sp_health_heart_empty"})
        testing_support::add_built_sprite(a, s);
    // The pause menu's buttons: English leaves by EXIT, the other languages by QUIT.
    for (const auto& [lang, leave] : {std::pair{"", "exit"}, std::pair{"POR_", "quit"}, std::pair{"SPA_", "quit"}})
        for (const char* b : {"resume", "restart", leave})
            for (const char* f : {"", "_feedback"}) testing_support::add_built_sprite(a, std::string("sp_") + lang + b + f);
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
        app::register_all_kinds(kinds);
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
        room(rooms, room_name).instances.push_back(testing_support::placed(kind, x, y));
    }

    void start(std::vector<eng::RoomDef> rooms, const std::string& first) {
        world = std::make_unique<eng::World>(services(), std::move(rooms), kinds);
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
    // The screens are drawn over the view; what the room behind them draws is left out here.
    std::vector<std::string> sprites_drawn() const {
        std::vector<std::string> out;
        for (const DrawnSprite& s : video.overlay_sprites()) out.push_back(sprite_name(s.sprite));
        return out;
    }
    std::optional<DrawnSprite> last_sprite(const std::string& name) const {
        std::optional<DrawnSprite> found;
        for (const DrawnSprite& s : video.overlay_sprites())
            if (sprite_name(s.sprite) == name) found = s;
        return found;
    }
    int clicks() const { return static_cast<int>(std::count(audio.played.begin(), audio.played.end(), click)); }

    plat::Services services() { return {video, audio, input, system, store, rng, assets, events}; }

    testing_support::TempDir dir;
    testing_support::RecordingVideo video;
    testing_support::SilentAudio audio;
    plat::Input input;
    testing_support::QuietSystem system;
    plat::IniStore store{dir.path()};
    plat::Rng rng{7};
    plat::Manifest assets;
    plat::EventLog events;
    shell::Globals globals;
    eng::KindRegistry kinds; // outlives the world that reads it
    std::unique_ptr<eng::World> world;
    std::vector<std::string> entered; // rooms entered, in order
    double pointer_x = -1, pointer_y = -1;
    int click = -1;
};

} // namespace progression_test
