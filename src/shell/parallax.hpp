// The parallax: background layer 1 drifts sideways, layer 2 hangs still on the screen while
// the world scrolls past it. Layer 0 scrolls with the world.
#pragma once

#include "engine/instance.hpp"

namespace shell {

struct obj_parallax_scrolling : eng::Instance {
    void on_frame() override;
};

} // namespace shell
