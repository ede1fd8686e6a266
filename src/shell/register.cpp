/*
 * Registers the shell's kinds under the names they are looked up by, and hands the camera group to
 * register_camera_kinds, so one call covers both.
 */
#include "shell/register.hpp"

#include "engine/kind.hpp"
#include "shell/black_effect.hpp"
#include "shell/display_manager.hpp"
#include "shell/global_variables_manager.hpp"
#include "shell/startup_objects.hpp"

namespace shell {

void register_kinds(eng::KindRegistry& k) {
    // The two managers are marked persistent; the three kinds after them are not, and those do
    // their work in on_create.
    k.add<obj_display_manager>("obj_display_manager").persistent().invisible();
    k.add<obj_global_variables_manager>("obj_global_variables_manager").persistent().invisible();
    k.add<obj_screen_light_always_ON>("obj_screen_light_always_ON").invisible();
    k.add<obj_video_memory_manager>("obj_video_memory_manager").invisible();
    k.add<obj_game_save>("obj_game_save").invisible();
    // The fades lie over everything else.
    k.add<obj_black_effect>("obj_black_effect").sprite("sp_black_effect").depth(-100000);
    k.add<obj_black_effect_out>("obj_black_effect_out").sprite("sp_black_effect").depth(-100000);
    register_camera_kinds(k);
}

} // namespace shell
