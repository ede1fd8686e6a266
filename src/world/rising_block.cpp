#include "world/rising_block.hpp"

#include "engine/world.hpp"
#include "rooms/kind_traits.hpp"
#include "terrain/motion.hpp"

namespace world {

namespace {

bool side_by_side(const eng::Box& a, const eng::Box& b) { return a.left < b.right && b.left < a.right; }

} // namespace

void obj_raising_ground_block_16x32::on_end_frame() {
    const double step = y - yprevious;
    if (step == 0) return;
    const eng::Box before = bbox_at(xprevious, yprevious);
    const eng::Box now = bbox();
    auto carry = [&](eng::Instance& box) {
        eng::Instance* b = &box;
        const eng::Box body = b->bbox();
        if (!side_by_side(body, now) && !side_by_side(body, before)) return;
        // Standing on it: the box's feet were on the block's top as the frame began, and the
        // box has not jumped away since. It goes where the top has gone.
        const bool stood = side_by_side(body, before) && body.bottom <= before.top && body.bottom + 1 > before.top;
        if (stood) {
            const double lift = now.top - body.bottom;
            if (lift > 0 && terrain::solid_at(*b, b->x, b->y + lift)) return; // something else holds it up
            b->y += lift;
            return;
        }
        // The block overlaps the box: it shoves the box out on the side where the box's middle
        // lies, unless other ground stands there. Then the block passes through the box instead
        // of burying it in rock, and the box is free again once the block has gone by.
        if (!side_by_side(body, now) || body.bottom <= now.top || body.top >= now.bottom) return;
        const bool above = (body.top + body.bottom) < (now.top + now.bottom);
        const double shove = above ? now.top - body.bottom : now.bottom - body.top;
        if (terrain::solid_at(*b, b->x, b->y + shove)) return;
        b->y += shove;
    };
    for (eng::KindId boxes : world().registry().kinds_with(traits::kPlayer)) world().for_each_of(boxes, carry);
}

} // namespace world
