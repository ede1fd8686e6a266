#include "terrain/tiling.hpp"

#include <algorithm>
#include <cmath>

#include "engine/world.hpp"

namespace terrain {

namespace {

// Whole copies that fit along one side; a scale of 2.5 shows as 3, never as none.
// Room code can scale a piece as it likes, so the count is held to what a room could show.
int copies(double scale) {
    const double n = std::fabs(scale);
    return n < 1e5 ? std::max(1, static_cast<int>(std::lround(n))) : n >= 1e5 ? 100000 : 1;
}

} // namespace

void draw_tiled(eng::Instance& self, int inner, int top) {
    eng::World& w = self.world();
    if (!w.video().shows_pictures()) return;
    const plat::SpriteInfo* info = w.sprite_info(inner);
    if (!info || info->width <= 0 || info->height <= 0) return;
    if (top < 0 || !w.sprite_info(top)) top = inner;
    const double xs = self.image_xscale, ys = self.image_yscale;
    // The rectangle the stretched sprite would cover, whichever way it is mirrored.
    const double left = self.x + std::min(-info->xorigin * xs, (info->width - info->xorigin) * xs);
    const double upper = self.y + std::min(-info->yorigin * ys, (info->height - info->yorigin) * ys);
    const int cols = copies(xs), rows = copies(ys);
    const int frame = static_cast<int>(std::floor(self.image_index));
    w.video().draw_sprite_block(top, inner, frame, left + info->xorigin, upper + info->yorigin, info->width,
                                info->height, cols, rows, self.image_blend, self.image_alpha);
}

} // namespace terrain
