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
void register_kinds();        // ground, platforms, ladders, hazards, ... (world/register.cpp)
} // namespace world
