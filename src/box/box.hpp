// The box: the player character. It runs, jumps, drops through thin platforms, climbs
// ladders and swims while its breath lasts; one hit from anything harmful breaks it apart.
#pragma once

#include <string>

#include "terrain/water_contact.hpp"
#include "engine/instance.hpp"

namespace box {

struct obj_box : eng::Instance, terrain::WaterContact {
    double grav = 0.2;      // added to vsp every frame
    double hsp = 0;         // horizontal step of this frame
    double vsp = 0;         // vertical speed, positive downwards
    double movespeed = 2;   // 2 on land, 0.5 in water
    double jumpspeed = 4.5;
    int ladder = 0;         // 1 while climbing
    int invincible = 0;     // 1 for a while after a hit
    std::string player_place = "ground"; // "ground" or "water"
    int touching_ladder = 0; // a ladder just below, or the ladder tip's zone: the climb key shows
    int run_once = 0;        // 1 when the water-entry brake is armed
    int splash_sound = 1;    // 1 when the next entry into water may splash
    // This frame's input.
    int key_right = 0, key_left = 0, key_jump = 0, key_down = 0, key_ladder = 0, move = 0;

    void on_create() override;
    void on_frame() override;
    void on_timer(int index) override;
    void on_destroy() override;
    void on_draw() override;
    void fields(eng::FieldVisitor& v) override;
    void on_touch_water(terrain::obj_water& water) override;

    // Overlap handlers.
    void touch_water(eng::Instance& other);
    void hurt(eng::Instance& other);
    void hurt_with_effect(eng::Instance& other);

private:
    void read_input();
    bool can_drop() const;
    bool left_the_room() const;
    void climb(bool water);
    bool take_hit();
    void break_apart();
    void look_for_ladder();
};

} // namespace box
