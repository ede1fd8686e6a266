#include "rooms/registration.hpp"

#include <string>

#include "box/box.hpp"
#include "box/box_companions.hpp"
#include "box/box_death.hpp"
#include "box/breath_meter.hpp"
#include "box/harmful_kinds.hpp"
#include "box/virtual_buttons.hpp"
#include "engine/kind.hpp"

namespace box {

void register_box_kinds() {
    eng::KindRegistry& k = eng::kinds();
    // The water body is registered on its own; until a room set has it, the box stays dry.
    auto box = k.add<obj_box>("obj_box").sprite("sp_box").depth(0).overlap_if_present("obj_water", &obj_box::touch_water);
    for (std::string_view name : harmful_kind_names())
        box.overlap_if_present(std::string(name), name == kHurtFlashKind ? &obj_box::hurt_with_effect : &obj_box::hurt);

    // The eyes and the signs sit in front of the box; the flash in front of everything it lights.
    k.add<obj_box_eye_animation>("obj_box_eye_animation").sprite("sp_box_eyes").depth(-1);
    k.add<obj_box_attention_sign>("obj_box_attention_sign").sprite("sp_box_attention_sign").depth(-2);
    k.add<obj_box_hurt_effect>("obj_box_hurt_effect").sprite("sp_box_hurt_effect").depth(-3);
    k.add<obj_box_stock_die_animation_1>("obj_box_stock_die_animation_1").sprite("sp_box_piece_1");
    k.add<obj_box_stock_die_animation_2>("obj_box_stock_die_animation_2").sprite("sp_box_piece_2");
    k.add<obj_box_stock_die_animation_3>("obj_box_stock_die_animation_3").sprite("sp_box_piece_3");
    k.add<obj_box_stock_die_animation_4>("obj_box_stock_die_animation_4").sprite("sp_box_piece_4");
    k.add<obj_box_die_eyes_fall>("obj_box_die_eyes_fall").sprite("sp_box_eyes_fall").depth(-1);
    k.add<obj_box_health_in_water>("obj_box_health_in_water");
    k.add<obj_virtual_buttons>("obj_virtual_buttons");
}

} // namespace box
