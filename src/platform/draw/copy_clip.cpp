/*
 * Works out where a scaled, turned copy lands and how much of its source can show. The placement
 * function maps a local point to the target, the texel search runs the same mapping backwards from
 * the target's corners, and the pixel count tells how large the uncut copy would be.
 */
#include "platform/draw/copy_clip.hpp"

#include <algorithm>
#include <cmath>

namespace plat::draw {

namespace {

constexpr double kDegrees = 3.14159265358979323846 / 180;

} // namespace

TargetPoint place(const CopyPlacement& p, double lx, double ly) {
    const double c = std::cos(p.angle * kDegrees), s = std::sin(p.angle * kDegrees);
    const double dx = lx * p.sx, dy = ly * p.sy;
    // Target y grows downwards, so at 90 degrees a point 10 to the right lands 10 above the
    // anchor.
    return TargetPoint{p.anchor_x + dx * c + dy * s, p.anchor_y - dx * s + dy * c};
}

TexelSpan reachable_texels(const CopyPlacement& p, int width, int height) {
    if (p.sx == 0 || p.sy == 0 || width <= 0 || height <= 0) return TexelSpan{0, 0, 0, 0};
    const double c = std::cos(p.angle * kDegrees), s = std::sin(p.angle * kDegrees);
    // The picture's corners taken back into the rectangle's texels: the turn undone, then
    // the scale. The box around them holds every texel that can reach the picture.
    double u_lo = 1e300, v_lo = 1e300, u_hi = -1e300, v_hi = -1e300;
    for (const double tx : {-1.0, width + 1.0}) {
        for (const double ty : {-1.0, height + 1.0}) {
            const double rx = tx - p.anchor_x, ry = ty - p.anchor_y;
            // A negative scale swaps the low and high ends, so every corner updates both bounds.
            const double u = (rx * c - ry * s) / p.sx - p.x, v = (rx * s + ry * c) / p.sy - p.y;
            u_lo = std::min(u_lo, u);
            u_hi = std::max(u_hi, u);
            v_lo = std::min(v_lo, v);
            v_hi = std::max(v_hi, v);
        }
    }
    const auto cut = [](double lo, double hi, double size, int& a, int& b) {
        // Clamping before the cast keeps huge values from tiny scales within int range.
        a = static_cast<int>(std::clamp(std::floor(lo) - 1, 0.0, size));
        b = static_cast<int>(std::clamp(std::ceil(hi) + 1, 0.0, size));
    };
    TexelSpan span{};
    cut(u_lo, u_hi, p.w, span.u0, span.u1);
    cut(v_lo, v_hi, p.h, span.v0, span.v1);
    return span;
}

double built_pixels(const CopyPlacement& p) {
    const double w = std::abs(p.sx) * p.w, h = std::abs(p.sy) * p.h;
    if (p.angle == 0) return w * h;
    const double c = std::abs(std::cos(p.angle * kDegrees)), s = std::abs(std::sin(p.angle * kDegrees));
    // A 10 x 10 copy at 90 degrees counts 100 + 100 pixels.
    return w * h + (w * c + h * s) * (w * s + h * c);
}

} // namespace plat::draw
