// A level room built in code for the level pieces' tests: the game's own room list (so a room
// can stand in for level_N with its real index), the pieces the tests collide with at simple
// sizes and the rest of the art as it is built, a settings file in a temporary folder, and a
// screen that writes down every sprite and text it is given.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "box/box.hpp"
#include "engine/world.hpp"
#include "support/kinds.hpp"
#include "rooms/room_order.hpp"
#include "shell/globals.hpp"
#include "shell/turn_marker.hpp"
#include "support/game_harness.hpp"
#include "support/null_services.hpp"
#include "support/placed.hpp"

namespace pieces_tests {

using testing_support::placed;
using testing_support::RecordingVideo;
using testing_support::SpriteDraw;
using testing_support::TextDraw;
using testing_support::with;

inline std::string positive(const char* family) { return shell::turn_markers(family).positive; }
inline std::string negative(const char* family) { return shell::turn_markers(family).negative; }

// The floor of the test rooms: its top edge at y 200.
inline constexpr double kFloor = 200;
// Where the box (origin in its middle, feet 8 below) stands on the floor.
inline constexpr double kStanding = kFloor - 8;

class PiecesTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing_support::register_level_kinds(kinds);
        // As the game's art has them: the box and its companions, the ground, the pieces whose
        // art is already as simple as the tests need, and whatever only shows (effects, the
        // stones' counter), whose size nothing measures.
        machine.add_built_sprites({"sp_box", "sp_box_eyes", "sp_box_eyes_fall", "sp_box_piece_1", "sp_box_piece_2",
                                   "sp_box_piece_3", "sp_box_piece_4", "sp_box_hurt_effect", "sp_ground",
                                   "sp_ground_inner", "sp_reciever", "sp_reciever_up_to_down", "sp_exit_gate",
                                   "sp_exit_gate_animation", "sp_level_completed", "sp_raising_ground_block_16x32",
                                   "sp_collectable_destroy_animation", "sp_status_indicator_DANGER",
                                   "sp_status_indicator_SAFE", "sp_switch_animation", "sp_health_heart",
                                   "sp_health_heart_empty"});
        // The pieces the tests collide with and measure are simple instead: 16 x 16 blocks with
        // their origin at the top left, unless they say else. Whatever turns is round, with its
        // origin in its middle, as in the game's art.
        sprite("sp_spike", 16, 16, 0, 0, 0, 0, 15, 15);
        sprite(shell::kTurnMarkerSprite, 16, 16, 0, 0, 0, 0, 15, 15);
        for (const char* s : {"sp_blade", "sp_blade_small", "sp_blade_BIG_4x4", "sp_blade_BIG_7x7", "sp_blade_spinning",
                              "sp_blade_small_spinning", "sp_blade_BIG_3x3", "sp_collectable",
                              "sp_sender_reciever_bullet"})
            sprite(s, 16, 16, 8, 8, 0, 0, 15, 15, 1, plat::Shape::Circle);
        for (const char* s : {"sp_all_spear", "sp_all_spear_medium", "sp_spear_bottom_up", "sp_all_spear_bottom_up",
                              "sp_all_spear_bottom_up_small_6_blocks", "sp_crusher", "sp_electro_bar",
                              "sp_electro_bar_vertical", "sp_ground_gun_shoots_up", "sp_sender", "sp_sender_up_to_down",
                              "sp_ground_gun_bullet", "sp_tip"})
            sprite(s, 16, 16, 0, 0, 0, 0, 15, 15);
        sprite("sp_spear", 16, 32, 0, 0, 0, 0, 15, 31, 2);
        sprite("sp_all_spear_small", 16, 32, 0, 0, 0, 0, 15, 31, 2);
        sprite("sp_spike_animated", 16, 16, 0, 0, 0, 8, 15, 15, 4);
        for (const char* s : {"sp_swtich_1", "sp_swtich_1_SAFE"}) sprite(s, 16, 16, 0, 0, 0, 0, 15, 15, 2);
        for (const char* f : {"fnt_d3", "fnt_d3_big", "fnt_press_start_p2", "fnt_press_start_p2_medium_LEVEL"})
            machine.assets.add_font({f, std::string(f) + ".ttf", 16});
        for (const char* s : {"snd_jump", "snd_death", "snd_into_water", "snd_collection", "snd_exit_level",
                              "snd_electro_bar_switch", "snd_text_open"})
            machine.add_sound(s);
        globals.lang = shell::lang_from_code("ENG");
    }

    int sprite(const std::string& name, int w, int h, double ox, double oy, int l, int t, int r, int b, int frames = 1,
               plat::Shape shape = plat::Shape::Rect) {
        return machine.add_sprite(name, w, h, ox, oy, {l, t, r, b}, frames, shape);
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
        plat::Services s{machine.video, machine.audio, machine.input, machine.system, store, machine.rng,
                         machine.assets, machine.events};
        world = std::make_unique<eng::World>(s, std::move(rooms), kinds);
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
    testing_support::RecordingMachine machine;
    RecordingVideo& video = machine.video;
    shell::Globals globals;
    eng::KindRegistry kinds; // outlives the world that reads it
    std::unique_ptr<eng::World> world;
};

} // namespace pieces_tests
