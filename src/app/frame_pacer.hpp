// Paces a loop that something else calls (the browser's animation frames): the game steps at
// its own rate whatever the display's refresh, a slow machine skips drawn frames rather than
// slowing the game, and a long stall is forgotten instead of replayed.
#pragma once

namespace app {

class FramePacer {
public:
    // At most max_steps steps for one call; time owed beyond them is dropped.
    explicit FramePacer(int max_steps = 4) : max_steps_(max_steps) {}

    // How many steps of `tick` seconds are due at `now` (seconds, any fixed origin). The first
    // call only starts the clock and asks for one step, so the first picture comes at once.
    int due(double now, double tick);

private:
    int max_steps_;
    bool started_ = false;
    double previous_ = 0;
    double owed_ = 0;
};

} // namespace app
