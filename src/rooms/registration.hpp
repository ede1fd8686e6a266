// Each subsystem registers its kinds; the rooms layer calls them all before building a world.
#pragma once

namespace shell {
void register_kinds();        // start-up objects, fades (shell/register.cpp)
void register_camera_kinds(); // camera, parallax, menu camera target (shell/register_camera.cpp)
} // namespace shell
namespace box {
void register_box_kinds();    // the box and its companions, touch controls (box/register_box.cpp)
void register_water_kinds();  // water bodies and the probe (box/register_water.cpp)
} // namespace box
namespace world {
void register_kinds();        // ground, platforms, ladders, static hazards (world/register.cpp)
void register_piece_kinds();  // moving hazards, bars, guns, stones, gate, exit, tips (world/register_pieces.cpp)
} // namespace world
namespace progression {
void register_kinds();        // select screens, locked previews, transition, end note (progression/register.cpp)
} // namespace progression
namespace pausing {
void register_kinds();        // the pause sign and menu (pause/register.cpp)
} // namespace pausing
namespace menus {
void register_kinds();        // main menu and the outward screens (menus/register.cpp)
} // namespace menus
