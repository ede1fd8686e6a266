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
    const int w = std::clamp(static_cast<int>(std::lround(src_w * scale)), 1, out_w);
    const int h = std::clamp(static_cast<int>(std::lround(src_h * scale)), 1, out_h);
    return PixelRect{(out_w - w) / 2, (out_h - h) / 2, w, h};
}

void window_to_space(const PixelRect& picture, double wx, double wy, double space_w, double space_h,
                     double& sx, double& sy) {
    if (picture.w <= 0 || picture.h <= 0) {
        sx = sy = -1;
        return;
    }
    sx = (wx - picture.x) * space_w / picture.w;
    sy = (wy - picture.y) * space_h / picture.h;
}

} // namespace plat::draw
