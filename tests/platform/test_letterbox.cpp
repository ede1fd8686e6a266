/*
 * Checks the geometry that fits a picture into a window and lays a fixed-size overlay over it. The
 * rectangle from letterbox feeds window_to_space, which turns window points into overlay units,
 * while overlay_space works from the picture's size alone. Expected values are written out by
 * hand, and each table row's name is printed when it fails.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/draw/letterbox.hpp"

using plat::draw::letterbox;
using plat::draw::PixelRect;

namespace plat::draw {
// GoogleTest finds this by argument-dependent lookup, so it must stay in PixelRect's own
// namespace; failures then read like 960x540+20+0.
inline void PrintTo(const PixelRect& r, std::ostream* os) { *os << r.w << "x" << r.h << "+" << r.x << "+" << r.y; }
} // namespace plat::draw

TEST(Letterbox, TheLargestWholeScaleThatFitsOrElseTheLargestThatFits) {
    struct Case {
        const char* name;
        int out_w, out_h, src_w, src_h;
        PixelRect want;
    };
    // Odd leftovers round down: 1080 / 271 allows scale 3, leaving 1080 - 813 = 267 rows and a top
    // bar of 133. Below scale 1 the fraction is kept: 270 / 480 = 0.5625 gives a height of
    // 151.875, rounded to 152.
    const std::vector<Case> cases = {
        {"exact double", 960, 540, 480, 270, {0, 0, 960, 540}},
        {"same size", 428, 240, 428, 240, {0, 0, 428, 240}},
        {"wider window: bars left and right", 1000, 540, 480, 270, {20, 0, 960, 540}},
        {"between scales: the smaller whole scale, centred", 1300, 700, 480, 270, {170, 80, 960, 540}},
        {"3 fits a full-HD screen for a 482 x 271 picture", 1920, 1080, 482, 271, {237, 133, 1446, 813}},
        {"smaller window: shrink to fit, bars top and bottom", 400, 300, 480, 270, {0, 37, 400, 225}},
        {"tall phone held upright", 270, 480, 480, 270, {0, 164, 270, 152}},
        {"nothing to show", 800, 600, 0, 0, {0, 0, 800, 600}},
    };
    for (const Case& c : cases) EXPECT_EQ(letterbox(c.out_w, c.out_h, c.src_w, c.src_h), c.want) << c.name;
}

TEST(Letterbox, WindowPointsMapOntoTheSpaceOverThePicture) {
    const PixelRect picture = letterbox(1000, 540, 480, 270); // bars of 20 at both sides
    double x = 0, y = 0;
    plat::draw::window_to_space(picture, 20, 0, 480, 270, x, y);
    EXPECT_DOUBLE_EQ(x, 0);
    EXPECT_DOUBLE_EQ(y, 0);
    plat::draw::window_to_space(picture, 500, 270, 480, 270, x, y);
    EXPECT_DOUBLE_EQ(x, 240);
    EXPECT_DOUBLE_EQ(y, 135);
    // Points outside the picture are not clamped: at scale 2 this one gives (10 - 20) / 2 = -5 and
    // 600 / 2 = 300.
    plat::draw::window_to_space(picture, 10, 600, 480, 270, x, y);
    EXPECT_LT(x, 0) << "a click in the left bar lies left of the overlay";
    EXPECT_GT(y, 270);
}

TEST(OverlaySpace, OneScaleOnBothAxesWithTheOverlayCentred) {
    struct Case {
        const char* name;
        int pic_w, pic_h;
        plat::Rect want;
    };
    // The tighter axis sets the scale and the other gains room: 1280 / 480 = 2.667, so 1024 rows
    // span 384 units, starting at (270 - 384) / 2 = -57.
    const std::vector<Case> cases = {
        {"the overlay's own shape", 960, 540, {0, 0, 480, 270}},
        {"a 5:4 desktop: room above and below", 1280, 1024, {0, -57, 480, 384}},
        {"16:10: 15 units above and below", 1920, 1200, {0, -15, 480, 300}},
        {"a wide phone: room left and right", 2340, 1080, {-52.5, 0, 585, 270}},
        {"an upright picture", 360, 640, {0, -291.25, 480, 853.33}},
        {"nothing drawn yet", 0, 0, {0, 0, 480, 270}},
    };
    for (const Case& c : cases) {
        const plat::Rect r = plat::draw::overlay_space(c.pic_w, c.pic_h, 480, 270);
        // Half a unit of slack covers rounded table entries, such as -291.25 where the arithmetic
        // gives about -291.67.
        EXPECT_NEAR(r.x, c.want.x, 0.5) << c.name;
        EXPECT_NEAR(r.y, c.want.y, 0.5) << c.name;
        EXPECT_NEAR(r.w, c.want.w, 0.5) << c.name;
        EXPECT_NEAR(r.h, c.want.h, 0.5) << c.name;
        if (c.pic_w > 0) {
            EXPECT_NEAR(c.pic_w / r.w, c.pic_h / r.h, 1e-9) << c.name << ": the same scale both ways";
        }
    }
}
