// The shell's kinds: start-up objects, fades, the camera and the parallax layers.
#pragma once

#include "engine/kind.hpp"

namespace shell {
void register_kinds(eng::KindRegistry& k);        // shell/register.cpp, calls the one below
void register_camera_kinds(eng::KindRegistry& k); // camera, parallax, menu camera target (shell/register_camera.cpp)
} // namespace shell
