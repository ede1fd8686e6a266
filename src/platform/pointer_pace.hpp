// The pointer's button as the frames see it: at most one change of the button per frame.
//
// A fast click, a touchpad tap or a scripted click can bring a press and its release within
// one frame, and a screen button acts only on a release in a later frame than its press. So
// a second change of the button within a frame waits, with every move after it, for the next
// frame, where it arrives at the place it happened; everything else passes straight on. Both
// backends feed the pointer through here.
#pragma once

#include <deque>

#include "platform/platform.hpp"

namespace plat {

class PointerPace {
public:
    // After Input::begin_frame: what waited since the frame before arrives now.
    void begin_frame(Input& in);
    void move(Input& in, double x, double y) { take(in, {Step::Move, x, y}); }
    void press(Input& in, double x, double y) { take(in, {Step::Press, x, y}); }
    void release(Input& in, double x, double y) { take(in, {Step::Release, x, y}); }
    // Focus went elsewhere: nothing waits any more and the button is up.
    void release_now(Input& in);

private:
    struct Step {
        enum Kind { Move, Press, Release } kind;
        double x, y;
    };
    void take(Input& in, const Step& s);

    std::deque<Step> waiting_;
    bool changed_this_frame_ = false;
};

} // namespace plat
