// A tiny level built in code for the box's tests: the box's art at its real sizes, ground
// and ladders placed as rectangles, and a screen that writes down every sprite it draws.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "box/box.hpp"
#include "box/box_companions.hpp"
#include "box/box_death.hpp"
#include "box/breath_meter.hpp"
#include "box/virtual_buttons.hpp"
#include "engine/world.hpp"
#include "support/kinds.hpp"
#include "shell/globals.hpp"
#include "support/held_keys.hpp"
#include "support/null_services.hpp"
#include "support/placed.hpp"
#include "terrain/ground.hpp"
#include "terrain/ladder.hpp"
#include "world/static_hazards.hpp"

namespace box_tests {

using testing_support::placed;
using testing_support::RecordingVideo;
using testing_support::SpriteDraw;

// The floor of most test rooms: its top edge at y 200, across the whole room.
inline constexpr double kFloor = 200;
// Where the box stands on it: the box's collision box reaches 8 units below its origin.
inline constexpr double kStanding = kFloor - 8;

class BoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing_support::register_level_kinds(kinds);
        sprite("sp_box", 16, 16, 8, 8, 1, 2, 14, 15, 4);
        sprite("sp_box_eyes", 16, 16, 8, 8, 0, 0, 15, 15, 8);
        sprite("sp_box_eyes_fall", 8, 4, 4, 2, 0, 0, 7, 3);
        for (int i = 1; i <= 4; ++i) sprite("sp_box_piece_" + std::to_string(i), 8, 8, 4, 4, 0, 0, 7, 7);
        sprite("sp_box_hurt_effect", 32, 32, 16, 16, 0, 0, 31, 31, 4);
        sprite("sp_box_attention_sign", 8, 16, 4, 8, 0, 0, 7, 15);
        for (int i = 0; i <= 10; ++i) sprite("sp_box_health_" + std::to_string(i), 64, 16, 0, 0, 0, 0, 63, 15);
        sprite("sp_box_health_shell", 64, 16, 0, 0, 0, 0, 63, 15);
        sprite("sp_ground", 16, 16, 0, 0, 0, 0, 15, 15);
        sprite("sp_ground_inner", 16, 16, 0, 0, 0, 0, 15, 15);
        sprite("sp_ground_jump_thru", 16, 16, 0, 0, 0, 0, 15, 2); // only the top three rows collide
        sprite("sp_ladder", 16, 16, 0, 0, 0, 0, 15, 15);
        sprite("sp_spike", 16, 16, 0, 0, 0, 0, 15, 15);
        sprite("sp_red_line", 16, 4, 0, 0, 0, 0, 15, 3);
        for (const char* s : {"sp_control_left", "sp_control_right", "sp_control_jump", "sp_ladder_button"})
            sprite(s, 64, 64, 0, 0, 0, 0, 63, 63);
        snd_jump = machine.add_sound("snd_jump");
        snd_into_water = machine.add_sound("snd_into_water");
        snd_death = machine.add_sound("snd_death");
    }

    int sprite(const std::string& name, int w, int h, double ox, double oy, int l, int t, int r, int b, int frames = 1) {
        return machine.add_sprite(name, w, h, ox, oy, {l, t, r, b}, frames);
    }

    // Enters a one-room level holding `placed`; further rooms may follow it.
    void start(std::vector<eng::PlacedInstance> placed, double width = 480, double height = 400) {
        eng::RoomDef r;
        r.name = "test_level";
        r.width = width;
        r.height = height;
        r.instances = std::move(placed);
        world = std::make_unique<eng::World>(machine.services(), std::vector<eng::RoomDef>{r}, kinds);
        world->set_user(&globals);
        world->start(0);
    }

    // One frame with exactly these keys down.
    void frame(const std::vector<plat::Key>& held = {}) { testing_support::step_holding(*world, machine.input, held); }
    void frames(int n, const std::vector<plat::Key>& held = {}) {
        for (int i = 0; i < n; ++i) frame(held);
    }

    box::obj_box* the_box() const { return world->first<box::obj_box>(); }
    int plays(int sound) const {
        return static_cast<int>(std::count(machine.audio.played.begin(), machine.audio.played.end(), sound));
    }
    // The box's collision box's bottom edge.
    double feet() const { return the_box()->bbox().bottom; }

    testing_support::RecordingMachine machine;
    RecordingVideo& video = machine.video;
    shell::Globals globals;
    eng::KindRegistry kinds; // outlives the world that reads it
    std::unique_ptr<eng::World> world;
    int snd_jump = -1, snd_into_water = -1, snd_death = -1;
};

} // namespace box_tests
