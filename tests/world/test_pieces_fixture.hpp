// A level room built in code for the level pieces' tests: the game's own room list (so a room
// can stand in for level_N with its real index), the pieces' art at simple sizes, a settings
// file in a temporary folder, and a screen that writes down every sprite and text it is given.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "box/box.hpp"
#include "engine/world.hpp"
#include "rooms/registration.hpp"
#include "rooms/room_order.hpp"
#include "shell/globals.hpp"
#include "shell/turn_marker.hpp"
#include "support/game_harness.hpp"
#include "support/null_services.hpp"

namespace pieces_tests {

struct SpriteDraw {
    int sprite, frame;
    double x, y, xscale, yscale, angle, alpha;
};

struct TextDraw {
    int font;
    double x, y;
    std::string text;
    plat::TextStyle style;
};

// Remembers what the last frame drew, world and overlay alike.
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
        sprites.clear();
        texts.clear();
        overlay_sizes.clear();
    }
    void set_view(const plat::Rect&) override {}
    void set_overlay(double w, double h) override { overlay_sizes.push_back({0, 0, w, h}); }
    void draw_sprite(int sprite, int frame, double x, double y, double xs, double ys, double angle, plat::Color,
                     double a) override {
        sprites.push_back({sprite, frame, x, y, xs, ys, angle, a});
    }
    void draw_sprite_tiled(int, int, double, double, bool, bool, plat::Color, double) override {}
    void draw_text(int font, double x, double y, std::string_view text, const plat::TextStyle& s) override {
        texts.push_back({font, x, y, std::string(text), s});
    }
    void draw_triangle_strip(std::span<const plat::Vertex>) override {}
    void draw_rect(const plat::Rect&, plat::Color, double) override {}
    void end_frame() override {}
    bool screenshot(const std::string&) override { return true; }

    std::vector<SpriteDraw> of(int sprite) const {
        std::vector<SpriteDraw> out;
        for (const SpriteDraw& d : sprites)
            if (d.sprite == sprite) out.push_back(d);
        return out;
    }

    std::vector<SpriteDraw> sprites;
    std::vector<TextDraw> texts;
    std::vector<plat::Rect> overlay_sizes;
};

inline eng::PlacedInstance piece(std::string kind, double x, double y, double xscale = 1, double yscale = 1) {
    eng::PlacedInstance p;
    p.kind = std::move(kind);
    p.x = x;
    p.y = y;
    p.xscale = xscale;
    p.yscale = yscale;
    p.source = "test room: " + p.kind;
    return p;
}

inline eng::PlacedInstance with(eng::PlacedInstance p, std::string field, double value) {
    eng::PropertyValue v;
    v.number = value;
    p.properties.emplace_back(std::move(field), v);
    return p;
}

inline std::string positive(const char* family) { return shell::turn_markers(family).positive; }
inline std::string negative(const char* family) { return shell::turn_markers(family).negative; }

// The floor of the test rooms: its top edge at y 200.
inline constexpr double kFloor = 200;
// Where the box (origin in its middle, feet 8 below) stands on the floor.
inline constexpr double kStanding = kFloor - 8;

class PiecesTest : public ::testing::Test {
protected:
    void SetUp() override {
        world::register_kinds();
        box::register_box_kinds();
        box::register_water_kinds();
        world::register_piece_kinds();
        // The box, its companions and the ground, at the sizes the box's art has.
        sprite("sp_box", 16, 16, 8, 8, 1, 2, 14, 15, 4);
        sprite("sp_box_eyes", 16, 16, 8, 8, 0, 0, 15, 15, 8);
        sprite("sp_box_eyes_fall", 8, 4, 4, 2, 0, 0, 7, 3);
        for (int i = 1; i <= 4; ++i) sprite("sp_box_piece_" + std::to_string(i), 8, 8, 4, 4, 0, 0, 7, 7);
        sprite("sp_box_hurt_effect", 32, 32, 16, 16, 0, 0, 31, 31, 4);
        sprite("sp_ground", 16, 16, 0, 0, 0, 0, 15, 15);
        sprite("sp_ground_inner", 16, 16, 0, 0, 0, 0, 15, 15);
        sprite("sp_spike", 16, 16, 0, 0, 0, 0, 15, 15);
        sprite(shell::kTurnMarkerSprite, 16, 16, 0, 0, 0, 0, 15, 15);
        // The pieces: 16 x 16 blocks with their origin at the top left, unless they say else.
        // Whatever turns is round, with its origin in its middle, as in the game's art.
        for (const char* s : {"sp_blade", "sp_blade_small", "sp_blade_BIG_4x4", "sp_blade_BIG_7x7", "sp_blade_spinning",
                              "sp_blade_small_spinning", "sp_blade_BIG_3x3", "sp_collectable",
                              "sp_collectable_destroy_animation", "sp_sender_reciever_bullet"})
            sprite(s, 16, 16, 8, 8, 0, 0, 15, 15, 1, plat::Shape::Circle);
        for (const char* s : {"sp_all_spear", "sp_all_spear_medium",
                              "sp_spear_bottom_up", "sp_all_spear_bottom_up", "sp_all_spear_bottom_up_small_6_blocks",
                              "sp_crusher", "sp_electro_bar", "sp_electro_bar_vertical", "sp_ground_gun_shoots_up",
                              "sp_sender", "sp_sender_up_to_down", "sp_reciever", "sp_reciever_up_to_down",
                              "sp_ground_gun_bullet", "sp_exit_gate", "sp_exit_gate_animation",
                              "sp_level_completed", "sp_tip", "sp_health_heart", "sp_health_heart_empty"})
            sprite(s, 16, 16, 0, 0, 0, 0, 15, 15);
        sprite("sp_spear", 16, 32, 0, 0, 0, 0, 15, 31, 2);
        sprite("sp_all_spear_small", 16, 32, 0, 0, 0, 0, 15, 31, 2);
        sprite("sp_spike_animated", 16, 16, 0, 0, 0, 8, 15, 15, 4);
        sprite("sp_raising_ground_block_16x32", 16, 32, 0, 0, 0, 0, 15, 31);
        for (const char* s : {"sp_swtich_1", "sp_swtich_1_SAFE", "sp_status_indicator_DANGER", "sp_status_indicator_SAFE"})
            sprite(s, 16, 16, 0, 0, 0, 0, 15, 15, 2);
        sprite("sp_switch_animation", 16, 16, 0, 0, 0, 0, 15, 15, 6);
        for (const char* f : {"fnt_d3", "fnt_d3_big", "fnt_press_start_p2", "fnt_press_start_p2_medium_LEVEL"})
            machine.assets.add_font({f, std::string(f) + ".ttf", 16});
        for (const char* s : {"snd_jump", "snd_death", "snd_into_water", "snd_collection", "snd_exit_level",
                              "snd_electro_bar_switch", "snd_text_open"})
            machine.add_sound(s);
        globals.lang = "ENG";
    }

    int sprite(const std::string& name, int w, int h, double ox, double oy, int l, int t, int r, int b, int frames = 1,
               plat::Shape shape = plat::Shape::Rect) {
        plat::SpriteInfo s;
        s.name = name;
        s.image = name + ".png";
        s.frames = frames;
        s.width = w;
        s.height = h;
        s.xorigin = ox;
        s.yorigin = oy;
        s.bbox_left = l;
        s.bbox_top = t;
        s.bbox_right = r;
        s.bbox_bottom = b;
        s.shape = shape;
        machine.assets.add_sprite(s);
        return machine.assets.sprite(name);
    }

    // Enters the room `room` (a name from the game's room list) holding `placed`.
    void start(std::vector<eng::PlacedInstance> placed, const std::string& room = "level_1", double width = 640,
               double height = 400) {
        std::vector<eng::RoomDef> rooms;
        int index = -1;
        for (const std::string& name : rooms::room_names()) {
            eng::RoomDef r;
            r.name = name;
            if (name == room) {
                index = static_cast<int>(rooms.size());
                r.width = width;
                r.height = height;
                r.fps = fps;
                r.instances = std::move(placed);
            }
            rooms.push_back(std::move(r));
        }
        ASSERT_GE(index, 0) << "no room " << room;
        plat::Services s{video, machine.audio, machine.input, machine.system, store, machine.rng, machine.assets,
                         machine.events};
        world = std::make_unique<eng::World>(s, std::move(rooms));
        world->set_user(&globals);
        world->start(index);
    }

    // One frame with exactly these keys down.
    void frame(const std::vector<plat::Key>& held = {}) {
        plat::Input& in = machine.input;
        in.begin_frame();
        for (plat::Key k : {plat::Key::Left, plat::Key::Right, plat::Key::Up, plat::Key::Down, plat::Key::L})
            in.set_raw_key(k, std::find(held.begin(), held.end(), k) != held.end());
        in.derive();
        world->step();
    }
    void frames(int n, const std::vector<plat::Key>& held = {}) {
        for (int i = 0; i < n; ++i) frame(held);
    }

    eng::Instance* first(const std::string& kind) const { return world->first(world->registry().find(kind)); }
    std::vector<eng::Instance*> all(const std::string& kind) const { return world->all(world->registry().find(kind)); }
    int count(const std::string& kind) const { return world->count(world->registry().find(kind)); }
    box::obj_box* the_box() const { return world->first<box::obj_box>(); }
    int plays(const std::string& sound) const {
        const int id = machine.assets.sound(sound);
        return static_cast<int>(std::count(machine.audio.played.begin(), machine.audio.played.end(), id));
    }
    int sprite_id(const std::string& name) const { return machine.assets.sprite(name); }

    int fps = 60; // the frame rate of the room start() builds
    testing_support::TempDir save_dir;
    plat::IniStore store{save_dir.path()};
    testing_support::NullMachine machine;
    RecordingVideo video;
    shell::Globals globals;
    std::unique_ptr<eng::World> world;
};

} // namespace pieces_tests
