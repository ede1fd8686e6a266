// Small steps of a frame that the runtime takes both for the instances it runs and for the
// ones it carries on alone (coasting), so the two cannot drift apart.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/instance.hpp"
#include "engine/real.hpp"

namespace eng::frame_steps {

// Does any timer still count down?
inline bool runs_timer(const Instance& i) {
    // Most instances have every timer off (-1, every bit set): one look at them two by two.
    auto two_at = [&](std::size_t k) {
        std::uint64_t two;
        std::memcpy(&two, &i.timer[k], sizeof two);
        return two;
    };
    static_assert(kTimerCount == 12);
    if ((two_at(0) & two_at(2) & two_at(4) & two_at(6) & two_at(8) & two_at(10)) == ~std::uint64_t{0}) return false;
    int most = -1;
    for (int t : i.timer) most = std::max(most, t);
    return most > 0;
}

// Would the animation pass change its image? Not without a sprite or a speed, nor for a sprite
// of one image shown at image 0 and stepped by whole images: every step comes back to 0.
inline bool animates(const Instance& i) {
    if (i.sprite_index < 0 || i.image_speed == 0) return false;
    const bool whole_step = i.image_speed == std::trunc(i.image_speed) && std::fabs(i.image_speed) < 1e9;
    return !(i.image_index == 0 && !std::signbit(i.image_index) && whole_step && i.frames() == 1);
}

// One frame's step of the image through a sprite of `frames` images; true when it ran past
// the last image (or before the first) and wrapped around.
inline bool step_image(Instance& i, int frames) {
    i.image_index += i.image_speed;
    // Within the tolerance: six images at 0.6 a frame end on the 10th frame, not the 11th.
    if (rge(i.image_index, frames)) {
        // Below twice the count the remainder is the difference, exactly (so no call to fmod).
        const double n = frames;
        const double rest = i.image_index < 2 * n ? i.image_index - n : std::fmod(i.image_index, n);
        i.image_index = std::max(0.0, rest);
        if (req(i.image_index, frames) || req(i.image_index, 0)) i.image_index = 0;
        return true;
    }
    if (i.image_index < 0) {
        i.image_index = std::fmod(i.image_index, frames) + frames;
        if (i.image_index >= frames) i.image_index = 0;
        return true;
    }
    return false;
}

} // namespace eng::frame_steps
