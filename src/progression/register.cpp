#include "progression/register.hpp"

#include "engine/kind.hpp"
#include "progression/arrows.hpp"
#include "progression/level_tile.hpp"
#include "progression/locked_preview.hpp"
#include "progression/select_decorations.hpp"
#include "progression/thank_you.hpp"
#include "progression/transition.hpp"
#include "shell/dev_keys.hpp"

namespace progression {

void register_kinds(eng::KindRegistry& k) {
    register_level_tiles(k);
    k.add<obj_button_back>("obj_button_back").depth(100);
    k.add<obj_button_next>("obj_button_next").depth(100);
    register_select_decorations(k);
    // Over the level it darkens; only the fades lie higher.
    k.add<obj_locked_text>("obj_locked_text").depth(-90000);
    k.add<obj_locked_level_box>("obj_locked_level_box").sprite("sp_box").depth(0);
    register_transition_kinds(k);
    k.add<obj_thank_you_note>("obj_thank_you_note").depth(0);
    // The developer shortcuts walk back through these screens; the app creates the one instance
    // when started for development, and it lives on through every room.
    k.add<shell::obj_temp_buttons_for_debug>("obj_temp_buttons_for_debug").persistent().invisible();
}

} // namespace progression
