#include "shell/parallax.hpp"

#include "engine/world.hpp"

namespace shell {

void obj_parallax_scrolling::on_frame() {
    eng::World& w = world();
    std::vector<eng::Background>& layers = w.backgrounds();
    // A room with fewer layers has nothing to drift or pin.
    if (layers.size() > 1) layers[1].hspeed = 1;
    if (layers.size() > 2) {
        layers[2].x = w.view().x + 180;
        layers[2].y = w.view().y;
    }
}

} // namespace shell
