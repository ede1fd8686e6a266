/*
 * Hands an instance's questions and shortcuts on to its world, which holds the registry, the
 * sprites and the collision queries, so world_, null at construction, must be set before they are
 * used.
 */
#include "engine/instance.hpp"

#include <cmath>

#include "engine/world.hpp"

namespace eng {

const KindDef& Instance::kind_def() const { return world_->registry().def(kind_); }

bool Instance::is(KindId ancestor) const { return world_->registry().is_a(kind_, ancestor); }

void Instance::destroy() { world_->destroy(*this); }

void Instance::draw_self() {
    if (sprite_index < 0) return;
    // Rounding down keeps an image on screen until the next whole step: an image_index of 2.9
    // still draws image 2.
    world_->video().draw_sprite(sprite_index, static_cast<int>(std::floor(image_index)), x, y, image_xscale,
                                image_yscale, image_angle, image_blend, image_alpha);
}

Box Instance::bbox() const { return world_->bbox_of(*this, x, y); }
Box Instance::bbox_at(double at_x, double at_y) const { return world_->bbox_of(*this, at_x, at_y); }

bool Instance::place_meeting(double at_x, double at_y, KindId other) const {
    return world_->place_meeting(*this, at_x, at_y, other);
}

Instance* Instance::instance_place(double at_x, double at_y, KindId other) const {
    return world_->instance_place(*this, at_x, at_y, other);
}

bool Instance::overlaps(const Instance& other) const { return world_->shapes_meet(*this, x, y, other); }

// Never below 1, even with no sprite info or a count of 0, so a caller may divide or wrap by it.
int Instance::frames() const {
    const plat::SpriteInfo* info = world_->sprite_info(sprite_index);
    return info ? std::max(1, info->frames) : 1;
}

void Instance::set_sprite(std::string_view name) { sprite_index = world_->assets().sprite(name); }

} // namespace eng
