#include "box/harmful_kinds.hpp"

#include <array>

namespace box {

namespace {

constexpr std::array<std::string_view, 29> kHarmful = {
    // Blades.
    "obj_blade", "obj_blade_2", "obj_blade_2_VERTICAL", "obj_blade_3", "obj_blade_3_VERTICAL", "obj_blade_4",
    "obj_blade_4_VERTICAL", "obj_blade_5", "obj_blade_5_VERTICAL", "obj_blade_6", "obj_blade_6_VERTICAL",
    "obj_blade_BIG_3x3", "obj_blade_BIG_4x4", "obj_blade_BIG_7x7",
    // Spears.
    "obj_spear", "obj_all_spear", "obj_all_spear_medium", "obj_all_spear_small", "obj_spear_bottom_up",
    "obj_all_spear_bottom_up", "obj_all_spear_bottom_up_small_6_blocks",
    // Crusher, spikes and the laser line.
    "obj_crusher", "obj_spike", "obj_red_line",
    // Electro bars hurt whether switched on or not, until the switch removes them.
    "obj_electro_bar", "obj_electro_bar_vertical",
    // Bullets.
    "obj_ground_gun_bullet", "obj_sender_reciever_bullet", "obj_sender_reciever_bullet_up_to_down",
};

} // namespace

std::span<const std::string_view> harmful_kind_names() { return kHarmful; }

// The crusher comes down over the box and hides it from sight, so its hit is the one that
// needs a flash to show where the box was caught.
const std::string_view kHurtFlashKind = "obj_crusher";

} // namespace box
