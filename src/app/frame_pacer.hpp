// Paces a frame loop, the window's own or the browser's animation frames: the game steps at
// its own rate whatever the display's refresh, a slow machine skips drawn frames rather than
// slowing the game, and a long stall is forgotten instead of replayed.
#pragma once

#include <algorithm>

namespace app {

class FramePacer {
public:
    // At most max_steps steps for one call; time owed beyond them is dropped.
    explicit FramePacer(int max_steps = 4) : max_steps_(max_steps) {}

    // How many steps of `tick` seconds are due at `now` (seconds, any fixed origin). The first
    // call only starts the clock and asks for one step, so the first picture comes at once.
    int due(double now, double tick);
    // Seconds from the last call until the next step is due (0 when one is due already).
    double wait(double tick) const { return std::max(0.0, tick - early(tick) - owed_); }

private:
    // Frame callbacks jitter by a fraction of a millisecond around the display's period: a
    // step counts as due a little early, so a 60 Hz display does not alternate between no step
    // and two. The time taken early is paid back from the next frames, so the rate holds.
    static double early(double tick) { return tick * 0.1; }
    int max_steps_;
    bool started_ = false;
    double previous_ = 0;
    double owed_ = 0;
};

} // namespace app
