/*
 * Ties each type to the name, sprite, depth and traits the engine knows it by, and wires the box's
 * overlaps. Water goes straight to a member handler, while hazards are matched by trait and sorted
 * in a lambda. The water overlap names a terrain kind, so terrain registers first.
 */
#include "box/register.hpp"

#include "box/box.hpp"
#include "box/box_companions.hpp"
#include "box/box_death.hpp"
#include "box/breath_meter.hpp"
#include "box/virtual_buttons.hpp"
#include "engine/world.hpp"
#include "rooms/kind_traits.hpp"

namespace box {

void register_kinds(eng::KindRegistry& k) {
    // Every kind that declares itself harmful hurts the box, those registered after it too.
    k.add<obj_box>("obj_box")
        .sprite("sp_box")
        .depth(0)
        .traits(traits::kPlayer | traits::kPlaceable)
        .overlap("obj_water", &obj_box::touch_water)
        .overlap_traits(traits::kHarmful, [](eng::Instance& self, eng::Instance& hazard) {
            // The cast holds because this handler is registered on obj_box itself.
            obj_box& box = static_cast<obj_box&>(self);
            // The flash trait is read from the hazard's kind, so a hazard chooses it where it is
            // registered. Both calls go through take_hit, so a box still invincible gets no flash
            // either.
            if (hazard.world().registry().def(hazard.kind()).has(traits::kHurtFlash)) box.hurt_with_effect(hazard);
            else box.hurt(hazard);
        });

    // The eyes and the signs sit in front of the box; the flash in front of everything it lights.
    k.add<obj_box_eye_animation>("obj_box_eye_animation").sprite("sp_box_eyes").depth(-1).traits(traits::kNotInPreview);
    k.add<obj_box_attention_sign>("obj_box_attention_sign")
        .sprite("sp_box_attention_sign")
        .depth(-2)
        .traits(traits::kNotInPreview);
    k.add<obj_box_hurt_effect>("obj_box_hurt_effect").sprite("sp_box_hurt_effect").depth(-3);
    // Four types, not one: break_apart skips a piece whose type already exists, so a shared type
    // would leave one piece.
    k.add<obj_box_stock_die_animation_1>("obj_box_stock_die_animation_1").sprite("sp_box_piece_1");
    k.add<obj_box_stock_die_animation_2>("obj_box_stock_die_animation_2").sprite("sp_box_piece_2");
    k.add<obj_box_stock_die_animation_3>("obj_box_stock_die_animation_3").sprite("sp_box_piece_3");
    k.add<obj_box_stock_die_animation_4>("obj_box_stock_die_animation_4").sprite("sp_box_piece_4");
    k.add<obj_box_die_eyes_fall>("obj_box_die_eyes_fall").sprite("sp_box_eyes_fall").depth(-1);
    // No sprite here: its on_draw is empty and it paints in the overlay.
    k.add<obj_box_health_in_water>("obj_box_health_in_water").traits(traits::kNotInPreview);
    k.add<obj_virtual_buttons>("obj_virtual_buttons").traits(traits::kNotInPreview | traits::kPlaceable);
}

} // namespace box
