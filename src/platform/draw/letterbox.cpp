/*
 * Fits a picture into a window, widens an overlay's space to the picture's shape, and turns window
 * points into points of such a space. The rectangle from the first step is the picture that the
 * point mapping expects.
 */
#include "platform/draw/letterbox.hpp"

#include <algorithm>
#include <cmath>

namespace plat::draw {

PixelRect letterbox(int out_w, int out_h, int src_w, int src_h) {
    if (out_w <= 0 || out_h <= 0 || src_w <= 0 || src_h <= 0) return PixelRect{0, 0, std::max(out_w, 0), std::max(out_h, 0)};
    double scale = std::min(static_cast<double>(out_w) / src_w, static_cast<double>(out_h) / src_h);
    // Whole-number scales keep every art pixel the same size; only a window smaller than the
    // picture has to shrink it unevenly.
    if (scale >= 1) scale = std::floor(scale);
    // A 320 x 240 picture in a 1000 x 700 window gets scale 2.9, floored to 2: 640 x 480 at (180,
    // 110).
    const int w = std::clamp(static_cast<int>(std::lround(src_w * scale)), 1, out_w);
    const int h = std::clamp(static_cast<int>(std::lround(src_h * scale)), 1, out_h);
    return PixelRect{(out_w - w) / 2, (out_h - h) / 2, w, h};
}

Rect overlay_space(int pic_w, int pic_h, double w, double h) {
    if (pic_w <= 0 || pic_h <= 0 || !(w > 0 && h > 0)) return Rect{0, 0, w, h};
    const double pixels_per_unit = std::min(pic_w / w, pic_h / h);
    const double space_w = pic_w / pixels_per_unit, space_h = pic_h / pixels_per_unit;
    // A 320 x 180 overlay on 640 x 480 takes 2 pixels per unit, giving the space (0, -30, 320,
    // 240).
    return Rect{(w - space_w) / 2, (h - space_h) / 2, space_w, space_h};
}

void window_to_space(const PixelRect& picture, double wx, double wy, double space_w, double space_h,
                     double& sx, double& sy) {
    if (picture.w <= 0 || picture.h <= 0) {
        // Without a picture, -1 reads as outside the space and avoids dividing by zero.
        sx = sy = -1;
        return;
    }
    sx = (wx - picture.x) * space_w / picture.w;
    sy = (wy - picture.y) * space_h / picture.h;
}

} // namespace plat::draw
