#include "shell/script_render.hpp"

#include <array>
#include <string_view>

namespace shell {

namespace {

// The kinds that sleep when far away, in the order they are switched off. Kinds that a room
// set never registers are simply skipped.
constexpr std::array<std::string_view, 51> kCulledKinds = {
    "obj_ground_collision", "obj_ground_collision_jump_thru", "obj_level_completed", "obj_red_line", "obj_water",
    "obj_blade", "obj_blade_2", "obj_blade_2_VERTICAL", "obj_blade_BIG_4x4", "obj_blade_BIG_3x3",
    "obj_blade_BIG_7x7", "obj_blade_3", "obj_blade_3_VERTICAL", "obj_blade_4", "obj_blade_4_VERTICAL",
    "obj_blade_5", "obj_blade_5_VERTICAL", "obj_blade_6", "obj_blade_6_VERTICAL",
    "obj_spear", "obj_all_spear", "obj_all_spear_medium", "obj_all_spear_small", "obj_spear_bottom_up",
    "obj_all_spear_bottom_up", "obj_all_spear_bottom_up_small_6_blocks",
    "obj_ladder", "obj_crusher", "obj_spike", "obj_ground_gun_shoots_up", "obj_ground_gun_bullet",
    "obj_collectable", "obj_exit_gate", "obj_exit_gate_animation",
    "obj_tip_level_1_tip_1", "obj_tip_level_1_tip_2", "obj_tip_level_1_tip_3", "obj_tip_level_1_tip_4",
    "obj_tip_level_2_tip_1", "obj_tip_level_2_tip_2", "obj_tip_level_2_tip_3", "obj_tip_level_2_tip_4",
    "obj_tip_level_3_tip_1", "obj_tip_level_6_tip_1", "obj_tip",
    "obj_sender", "obj_sender_reciever_bullet", "obj_reciever", "obj_sender_up_to_down",
    "obj_sender_reciever_bullet_up_to_down", "obj_reciever_up_to_down",
};

} // namespace

// Kinds that stand on solid ground's family for the box's sake but must never sleep: a
// rising block frozen far from the view would leave its riders stranded.
constexpr std::array<std::string_view, 1> kNeverCulled = {"obj_raising_ground_block_16x32"};

void script_render(eng::World& w) {
    for (std::string_view name : kCulledKinds) w.deactivate_kind(w.registry().find(name));
    for (std::string_view name : kNeverCulled) w.activate_kind(w.registry().find(name));
    const eng::View& v = w.view();
    w.activate_region(v.x - 40, v.y - 40, v.w + 165, v.h + 80);
}

} // namespace shell
