// The part of a scaled, turned copy that can reach the picture. SDL's software renderer
// builds a whole enlarged (and turned) copy before it cuts it to the picture, so a sprite
// grown fifty times costs what it would cover on a screen fifty times as large; cut to the
// texels that can show first, a copy costs what it shows.
#pragma once

namespace plat::draw {

// A copy of a local rectangle (x, y, w, h) in texels around an anchor, scaled by (sx, sy)
// (negative mirrors) and turned counterclockwise on screen by `angle` degrees about the
// anchor, in target pixels.
struct CopyPlacement {
    double anchor_x, anchor_y;
    double x, y, w, h;
    double sx, sy;
    double angle;
};

// Whole texels of the local rectangle, counted from its corner.
struct TexelSpan {
    int u0, v0, u1, v1;
    bool empty() const { return u1 <= u0 || v1 <= v0; }
};

struct TargetPoint {
    double x, y;
};

// Where the local point (lx, ly) lands.
TargetPoint place(const CopyPlacement& p, double lx, double ly);

// The whole texels of the copy whose pixels can land within the target's width x height
// pixels, with a texel to spare on each side for the renderer's rounding; empty when none can.
TexelSpan reachable_texels(const CopyPlacement& p, int width, int height);

// The pixels a copy of the whole rectangle covers before it is cut to the picture: the
// enlarged copy, and for a turned one also the upright box the turned copy fills.
double built_pixels(const CopyPlacement& p);

} // namespace plat::draw
