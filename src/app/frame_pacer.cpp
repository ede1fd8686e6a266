#include "app/frame_pacer.hpp"

#include <algorithm>

namespace app {

int FramePacer::due(double now, double tick) {
    if (!(tick > 0)) return 0;
    if (!started_) {
        started_ = true;
        previous_ = now;
        owed_ = 0;
        return 1;
    }
    const double elapsed = now - previous_;
    previous_ = now;
    // A clock that stepped back (or a frame stamped twice) owes nothing.
    if (elapsed > 0) owed_ += elapsed;
    int steps = 0;
    while (owed_ >= tick - early(tick) && steps < max_steps_) {
        owed_ -= tick;
        ++steps;
    }
    // Behind by more than the catch-up allows: that time is gone.
    owed_ = std::min(owed_, tick);
    return steps;
}

} // namespace app
