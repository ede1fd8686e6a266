/*
 * Builds the registry entries for the level pieces, tying each kind's name to its class, art,
 * depth, traits and overlap handlers. Pieces that patrol go through mover, which links them to a
 * pair of turn markers; plain ones go through still, and kinds needing a parent or another handler
 * are built by hand. The groups run one after another, and the box gets its extra handlers last,
 * once the exit and the switch are in the registry. Ground pieces and the box are referred to by
 * name, so those kinds come from elsewhere and have to be registered first.
 */
#include "world/register.hpp"

#include <string>
#include <string_view>

#include "engine/kind.hpp"
#include "rooms/kind_traits.hpp"
#include "shell/turn_marker.hpp"
#include "world/blades.hpp"
#include "world/electro.hpp"
#include "world/exit_gate.hpp"
#include "world/guns.hpp"
#include "world/rising_block.hpp"
#include "world/spears.hpp"
#include "world/static_hazards.hpp"
#include "world/stones.hpp"
#include "world/tips.hpp"

namespace world {

namespace {

// Front to back: flashes, bullets, the hazards, the tips, the gate, then the ground (10) and
// the exit in the wall behind it.
constexpr double kFlashDepth = -5;
constexpr double kBulletDepth = 3;
constexpr double kFixtureDepth = 4; // guns, receivers, stones, switch sparks
constexpr double kHazardDepth = 5;
constexpr double kSwitchDepth = 6;
constexpr double kTipDepth = 7;
// One step in front of the gate at 9, so the glow shows over the bars it runs down.
constexpr double kGlowDepth = 8;
constexpr double kGateDepth = 9;
constexpr double kExitDepth = 12;

using traits::kHarmful;
using traits::kPlaceable;
using traits::kSleepsFarAway;
// Most hazards break the box and sleep far from the view; the bullets too, but no map places them.
constexpr eng::Traits kBullet = kHarmful | kSleepsFarAway;
// Built from the bullet's traits, so a change to those reaches the placed hazards too.
constexpr eng::Traits kHazard = kBullet | kPlaceable;

// A piece that runs between its family's markers.
template <class T>
eng::KindBuilder<T> mover(eng::KindRegistry& k, const char* name, const char* sprite, const shell::TurnMarkers& m,
                          eng::Traits traits, double depth = kHazardDepth) {
    // T must offer turn_positive and turn_negative, its own or inherited. The markers are
    // registered before this call because their identities go into the overlaps. The builder is
    // returned so a caller can add to the entry, as the electro bars do with a note.
    return k.add<T>(name)
        .sprite(sprite)
        .depth(depth)
        .traits(traits)
        .overlap(m.positive, &T::turn_positive)
        .overlap(m.negative, &T::turn_negative);
}

template <class T>
eng::KindBuilder<T> still(eng::KindRegistry& k, const char* name, const char* sprite, eng::Traits traits,
                          double depth = kHazardDepth) {
    return k.add<T>(name).sprite(sprite).depth(depth).traits(traits);
}

// A family of markers that the level's designer places.
shell::TurnMarkers markers(eng::KindRegistry& k, std::string_view family) {
    // Callers keep the returned pair when several movers share a family: the three sideways blades
    // all turn at the one "blade" pair.
    return shell::register_turn_markers(k, family, kPlaceable);
}

void register_hazards(eng::KindRegistry& k) {
    // Sideways and upright blades have separate families, so a marker meant for one does not turn
    // the other where their paths cross.
    const shell::TurnMarkers across = markers(k, "blade");
    const shell::TurnMarkers upright = markers(k, "blade_vertical");
    const shell::TurnMarkers spears = markers(k, "spear");
    mover<obj_blade>(k, "obj_blade", "sp_blade", across, kHazard);
    mover<obj_blade_3>(k, "obj_blade_3", "sp_blade_small", across, kHazard);
    mover<obj_blade_BIG_4x4>(k, "obj_blade_BIG_4x4", "sp_blade_BIG_4x4", across, kHazard);
    mover<obj_blade_2_VERTICAL>(k, "obj_blade_2_VERTICAL", "sp_blade", upright, kHazard);
    mover<obj_blade_4_VERTICAL>(k, "obj_blade_4_VERTICAL", "sp_blade", upright, kHazard);
    mover<obj_blade_6_VERTICAL>(k, "obj_blade_6_VERTICAL", "sp_blade", upright, kHazard);
    still<obj_blade_BIG_7x7>(k, "obj_blade_BIG_7x7", "sp_blade_BIG_7x7", kHazard);
    // The saws that stay put turn by their art alone.
    still<obj_blade_2>(k, "obj_blade_2", "sp_blade_spinning", kHazard);
    still<obj_blade_4>(k, "obj_blade_4", "sp_blade_spinning", kHazard);
    still<obj_blade_6>(k, "obj_blade_6", "sp_blade_spinning", kHazard);
    still<obj_blade_3_VERTICAL>(k, "obj_blade_3_VERTICAL", "sp_blade_small_spinning", kHazard);
    still<obj_blade_5>(k, "obj_blade_5", "sp_blade_small_spinning", kHazard);
    still<obj_blade_5_VERTICAL>(k, "obj_blade_5_VERTICAL", "sp_blade_small_spinning", kHazard);
    still<obj_blade_BIG_3x3>(k, "obj_blade_BIG_3x3", "sp_blade_BIG_3x3", kHazard);

    mover<obj_spear>(k, "obj_spear", "sp_spear", spears, kHazard);
    // Its turn handlers are inherited from obj_spear, but they ask the virtual patrol_speed, so
    // this spear turns at its own v_speed.
    mover<obj_all_spear_small>(k, "obj_all_spear_small", "sp_all_spear_small", spears, kHazard);
    still<obj_all_spear>(k, "obj_all_spear", "sp_all_spear", kHazard);
    still<obj_all_spear_medium>(k, "obj_all_spear_medium", "sp_all_spear_medium", kHazard);
    still<obj_spear_bottom_up>(k, "obj_spear_bottom_up", "sp_spear_bottom_up", kHazard);
    still<obj_all_spear_bottom_up>(k, "obj_all_spear_bottom_up", "sp_all_spear_bottom_up", kHazard);
    still<obj_all_spear_bottom_up_small_6_blocks>(k, "obj_all_spear_bottom_up_small_6_blocks",
                                                  "sp_all_spear_bottom_up_small_6_blocks", kHazard);

    // The marker pair is made in the argument itself, as no other piece shares it, and still
    // exists before the crusher's overlaps are added.
    mover<obj_crusher>(k, "obj_crusher", "sp_crusher", markers(k, "crusher"),
                       kHazard | traits::kHurtFlash);
    still<obj_spike>(k, "obj_spike", "sp_spike", kHazard);
    still<obj_red_line>(k, "obj_red_line", "sp_red_line", kHazard);
    // Not a kind under obj_spike: the spikes that stay put sleep far from the view, this one
    // never does.
    mover<obj_spike_animated>(k, "obj_spike_animated", "sp_spike_animated",
                              markers(k, "spike_animated"), kHarmful | kPlaceable);
    // The lift carries the box at the end of a frame, so it has to stay awake. It is ground rather
    // than a hazard: no harmful trait, and the same depth as other ground.
    const shell::TurnMarkers lift = markers(k, "raising_ground_block");
    k.add<obj_raising_ground_block_16x32>("obj_raising_ground_block_16x32")
        .parent("obj_ground_collision")
        .sprite("sp_raising_ground_block_16x32")
        .depth(10)
        .traits(traits::kNeverSleeps | kPlaceable)
        .overlap(lift.positive, &obj_raising_ground_block_16x32::turn_positive)
        .overlap(lift.negative, &obj_raising_ground_block_16x32::turn_negative);
}

void register_electro(eng::KindRegistry& k) {
    // No sleeping trait here: a switch turns off bars anywhere in the room, and the fade runs in
    // each bar's own frame step, 50 frames at 0.02 each.
    constexpr eng::Traits kBar = kHarmful | kPlaceable;
    // Must agree with the lowest and highest entries of kElectroBarSpeeds, from which a new bar
    // draws its speed.
    const char* const kRandomSpeed = "random 0.5 to 2 when empty";
    mover<obj_electro_bar>(k, "obj_electro_bar", "sp_electro_bar", markers(k, "electro_bar"), kBar)
        .note("e_speed", kRandomSpeed);
    mover<obj_electro_bar_vertical>(k, "obj_electro_bar_vertical", "sp_electro_bar_vertical",
                                    markers(k, "electro_bar_vertical"), kBar)
        .note("e_speed", kRandomSpeed);
    constexpr eng::Traits kFitting = kPlaceable;
    still<obj_electro_bar_switch>(k, "obj_electro_bar_switch", "sp_swtich_1", kFitting, kSwitchDepth);
    // The DANGER art is only the starting picture; the sign picks its sprite again each frame from
    // the state of the bars.
    still<obj_electro_bar_status_indicator>(k, "obj_electro_bar_status_indicator", "sp_status_indicator_DANGER",
                                            kFitting, kSwitchDepth);
    // Has no traits because a thrown switch creates it, not a map. It still needs this entry:
    // create_of returns null for an unregistered kind, and the flash would not appear. Depth 4
    // puts it over the switch at 6.
    still<obj_switch_animation>(k, "obj_switch_animation", "sp_switch_animation", 0, kFixtureDepth);
}

// A piece a map places that sleeps far from the view.
constexpr eng::Traits kFixture = kSleepsFarAway | kPlaceable;

void register_guns(eng::KindRegistry& k) {
    still<obj_ground_gun_shoots_up>(k, "obj_ground_gun_shoots_up", "sp_ground_gun_shoots_up", kFixture, kFixtureDepth);
    still<obj_sender>(k, "obj_sender", "sp_sender", kFixture, kFixtureDepth);
    still<obj_sender_up_to_down>(k, "obj_sender_up_to_down", "sp_sender_up_to_down", kFixture, kFixtureDepth);
    still<obj_reciever>(k, "obj_reciever", "sp_reciever", kFixture, kFixtureDepth);
    still<obj_reciever_up_to_down>(k, "obj_reciever_up_to_down", "sp_reciever_up_to_down", kFixture, kFixtureDepth);
    // Has no receiver to stop it, so it flies on until it leaves the room.
    still<obj_ground_gun_bullet>(k, "obj_ground_gun_bullet", "sp_ground_gun_bullet", kBullet, kBulletDepth);
    k.add<obj_sender_reciever_bullet>("obj_sender_reciever_bullet")
        .sprite("sp_sender_reciever_bullet")
        .depth(kBulletDepth)
        .traits(kBullet)
        .overlap("obj_reciever", &obj_sender_reciever_bullet::reach_receiver);
    // Shares its art with the other sender bullet but answers to the other receiver, so crossing
    // lines do not swallow each other's shots.
    k.add<obj_sender_reciever_bullet_up_to_down>("obj_sender_reciever_bullet_up_to_down")
        .sprite("sp_sender_reciever_bullet")
        .depth(kBulletDepth)
        .traits(kBullet)
        .overlap("obj_reciever_up_to_down", &obj_sender_reciever_bullet_up_to_down::reach_receiver);
}

void register_stones_and_exit(eng::KindRegistry& k) {
    // The stone handles the touch itself by destroying itself; what a pickup sets off belongs in
    // its on_destroy.
    k.add<obj_collectable>("obj_collectable")
        .sprite("sp_collectable")
        .depth(kFixtureDepth)
        .traits(kFixture)
        .overlap("obj_box", &obj_collectable::touch_box);
    still<obj_collectable_destroy_animation>(k, "obj_collectable_destroy_animation", "sp_collectable_destroy_animation", 0,
                                             kFlashDepth);
    // Needs no sprite or depth, since it draws only in the overlay. A level with a gate needs one:
    // the gate reads its count and stays shut when there is no counter.
    k.add<obj_collectables_HUD>("obj_collectables_HUD").traits(kPlaceable);
    // The gate is ground while it stands: the box cannot pass it to reach the exit.
    k.add<obj_exit_gate>("obj_exit_gate")
        .parent("obj_ground_collision")
        .sprite("sp_exit_gate")
        .depth(kGateDepth)
        .traits(kFixture);
    // Not placeable, because the gate creates it and waits for it to end before starting another.
    still<obj_exit_gate_animation>(k, "obj_exit_gate_animation", "sp_exit_gate_animation", kSleepsFarAway, kGlowDepth);
    still<obj_level_completed>(k, "obj_level_completed", "sp_level_completed", kFixture, kExitDepth);
}

template <class T>
void tip(eng::KindRegistry& k, const char* name) {
    // The bubbles share one sprite and differ only by class, so a new tip needs its own type and a
    // line below.
    k.add<T>(name).sprite("sp_tip").depth(kTipDepth).traits(kFixture);
}

void register_tips(eng::KindRegistry& k) {
    tip<obj_tip_level_1_tip_1>(k, "obj_tip_level_1_tip_1");
    tip<obj_tip_level_1_tip_2>(k, "obj_tip_level_1_tip_2");
    tip<obj_tip_level_1_tip_3>(k, "obj_tip_level_1_tip_3");
    tip<obj_tip_level_1_tip_4>(k, "obj_tip_level_1_tip_4");
    tip<obj_tip_level_2_tip_1>(k, "obj_tip_level_2_tip_1");
    tip<obj_tip_level_2_tip_2>(k, "obj_tip_level_2_tip_2");
    tip<obj_tip_level_2_tip_3>(k, "obj_tip_level_2_tip_3");
    tip<obj_tip_level_2_tip_4>(k, "obj_tip_level_2_tip_4");
    tip<obj_tip_level_3_tip_1>(k, "obj_tip_level_3_tip_1");
    tip<obj_tip_level_6_tip_1>(k, "obj_tip_level_6_tip_1");
    tip<obj_tip>(k, "obj_tip");
    // The dialog test has no bubble of its own; its area comes from the bubble's shape.
    k.add<obj_dialog_test>("obj_dialog_test").mask("sp_tip").depth(kTipDepth);
}

// The box's own handlers for the pieces of this subsystem.
void extend_box(eng::KindRegistry& k) {
    // Adds to the box's existing entry instead of making a new one. Both handlers are free
    // functions that receive the box first and the touched piece second, so the plain Instance
    // type is enough here.
    k.extend<eng::Instance>("obj_box")
        .overlap_with("obj_level_completed", reach_exit)
        .overlap_with("obj_electro_bar_switch", throw_switch);
}

} // namespace

void register_kinds(eng::KindRegistry& k) {
    // The order of the groups matters little, except that extend_box follows those that register
    // the exit and the switch it names.
    register_hazards(k);
    register_electro(k);
    register_guns(k);
    register_stones_and_exit(k);
    register_tips(k);
    extend_box(k);
}

} // namespace world
