// Fitting the drawing surface into the window, and mapping window points back onto it.
#pragma once

#include "platform/platform.hpp"

namespace plat::draw {

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// Where a src_w x src_h picture lands in an out_w x out_h window: the largest whole-number
// scale that fits, or, when even scale 1 does not fit, the largest scale that does; centred,
// with black bars around it.
PixelRect letterbox(int out_w, int out_h, int src_w, int src_h);

// The space a w x h overlay needs so that, stretched over a pic_w x pic_h picture, it keeps
// one scale on both axes: the overlay as large as fits, centred, and the space around it
// (negative to the left and above) filling the rest of the picture.
Rect overlay_space(int pic_w, int pic_h, double w, double h);

// A point in window pixels as a point of a space_w x space_h space stretched over the picture
// (the overlay, or the surface itself). Points in the bars fall outside 0..space.
void window_to_space(const PixelRect& picture, double wx, double wy, double space_w, double space_h,
                     double& sx, double& sy);

} // namespace plat::draw
