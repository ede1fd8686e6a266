/*
 * Paints frames with the headless video, writes them as PNG files and checks single pixels of what
 * comes back. Each test begins a frame, chooses a view or an overlay, draws, and calls shoot(),
 * which ends the frame, writes the picture and loads it again. Most positions follow from one test
 * sprite, 4 by 4 pixels with its origin at (2, 2) and one corner pixel in a second colour, so a
 * shift, mirror or turn shows in where that corner lands. The fixture makes the backend on first
 * use and keeps it for later frames of the same test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fixture_assets.hpp"
#include "platform/headless/headless_backend.hpp"
#include "png_pixels.hpp"

using namespace platform_fixture;

namespace {

class HeadlessShot : public ::testing::Test {
protected:
    // The test's name goes into the file name, so tests do not read each other's pictures.
    // Removing the old file keeps a picture from an earlier run from standing in for one that was
    // not written.
    HeadlessShot() {
        options.shot_path = (std::filesystem::path(::testing::TempDir()) /
                             (std::string("shot_") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png"))
                                .string();
        std::filesystem::remove(options.shot_path);
    }
    // The backend is made on the first call, after the constructor has filled in the shot path.
    // Code that uses backend directly must have called this before.
    plat::Video& video() {
        if (!backend) backend = plat::make_headless_backend(assets, events, options);
        return backend->video();
    }
    // The caller must have begun a frame. The frame is ended before the picture is written, and
    // the backend stays usable, so a test can begin another frame and shoot again to the same
    // path.
    Picture shoot() {
        video().end_frame();
        EXPECT_TRUE(backend->write_shot());
        return Picture(options.shot_path);
    }
    void sprite(int frame, double x, double y, double xs = 1, double ys = 1, double angle = 0,
                plat::Color c = plat::kWhite, double alpha = 1) {
        video().draw_sprite(marker, frame, x, y, xs, ys, angle, c, alpha);
    }
    // The text tests need this font file at this exact place; without it they are skipped, not
    // failed.
    static bool have_font() {
        return std::filesystem::exists("/usr/share/fonts/truetype/terminus/TerminusTTF-4.46.0.ttf");
    }

    plat::Manifest assets = load();
    plat::EventLog events;
    plat::HeadlessOptions options;
    std::unique_ptr<plat::HeadlessBackend> backend;
    // Both numbers are looked up in the manifest, so they must be declared after it.
    int marker = assets.need_sprite("sp_marker");
    int font = assets.need_font("fnt_test");
};

} // namespace

TEST_F(HeadlessShot, ASpriteAndATextLandWhereTheyWereDrawn) {
    if (!have_font()) GTEST_SKIP() << "the test font comes from Debian's fonts-terminus, which is not installed";
    video().begin_frame(plat::kBlack);
    video().set_overlay(480, 270);
    sprite(0, 100, 50, 2, 2); // origin (2, 2) at (100, 50), twice the size: pixels 96..103
    plat::TextStyle centred;
    centred.halign = plat::HAlign::Center;
    centred.valign = plat::VAlign::Middle;
    video().draw_text(font, 240, 200, "Olá ¿Sí?", centred);
    const Picture pic = shoot();
    ASSERT_TRUE(pic.ok());
    ASSERT_EQ(pic.width(), 480);
    ASSERT_EQ(pic.height(), 270);

    EXPECT_EQ(pic.at(96, 46), kBlue) << "the marked corner, two pixels wide";
    EXPECT_EQ(pic.at(97, 47), kBlue);
    EXPECT_EQ(pic.at(98, 46), kRed);
    EXPECT_EQ(pic.at(103, 53), kRed);
    EXPECT_EQ(pic.at(104, 53), kBlackPx);
    EXPECT_EQ(pic.at(95, 46), kBlackPx);
    EXPECT_EQ(pic.at(96, 54), kBlackPx);

    int x0, y0, x1, y1;
    // Glyph shapes are not compared pixel by pixel. The box around the fully white pixels is
    // enough to show where the text block sits, with some room for the empty space around letters.
    ASSERT_TRUE(pic.bounds_of(kWhitePx, x0, y0, x1, y1)) << "no text pixel at all";
    EXPECT_NEAR((x0 + x1) / 2.0, 240, 3) << "centred on x 240: " << x0 << ".." << x1;
    EXPECT_NEAR((y0 + y1) / 2.0, 200, 5) << "middle on y 200: " << y0 << ".." << y1;
    EXPECT_GT(x1 - x0, 30) << "eight characters of a 16-pixel font";
    EXPECT_LT(y1 - y0, 20) << "one line";
}

TEST_F(HeadlessShot, FramesMirrorsAndTurnsMoveTheMarkedCorner) {
    // One row for each way of drawing the sprite at (50, 50). The origin is the middle of the
    // sprite, so mirrors and turns keep it on the same 4 by 4 pixels and move just the marked
    // corner. With two frames, 3 and -1 both wrap to frame 1.
    struct Case {
        const char* name;
        int frame;
        double xs, ys, angle;
        int mx, my; // where the marked corner lands; the sprite covers 48..51 both ways
        Rgb marked, rest;
    };
    const Case cases[] = {
        {"frame 0 as drawn", 0, 1, 1, 0, 48, 48, kBlue, kRed},
        {"frame 1", 1, 1, 1, 0, 48, 48, kYellow, kGreen},
        {"frame 3 wraps to 1", 3, 1, 1, 0, 48, 48, kYellow, kGreen},
        {"frame -1 wraps to 1", -1, 1, 1, 0, 48, 48, kYellow, kGreen},
        {"mirrored left to right", 0, -1, 1, 0, 51, 48, kBlue, kRed},
        {"mirrored top to bottom", 0, 1, -1, 0, 48, 51, kBlue, kRed},
        {"a quarter turn counterclockwise", 0, 1, 1, 90, 48, 51, kBlue, kRed},
        {"a quarter turn clockwise", 0, 1, 1, -90, 51, 48, kBlue, kRed},
        {"a half turn", 0, 1, 1, 180, 51, 51, kBlue, kRed},
    };
    video().set_overlay(480, 270);
    // All rows share one backend, so begin_frame has to clear the picture of the row before.
    for (const Case& c : cases) {
        video().begin_frame(plat::kBlack);
        sprite(c.frame, 50, 50, c.xs, c.ys, c.angle);
        const Picture pic = shoot();
        ASSERT_TRUE(pic.ok());
        EXPECT_EQ(pic.at(c.mx, c.my), c.marked) << c.name;
        int x0, y0, x1, y1;
        // The box of the main colour still reaches all four edges, because the marked corner takes
        // away a single pixel. This catches a sprite that turned correctly but slid by a pixel.
        ASSERT_TRUE(pic.bounds_of(c.rest, x0, y0, x1, y1)) << c.name;
        EXPECT_EQ(x0, 48) << c.name;
        EXPECT_EQ(y0, 48) << c.name;
        EXPECT_EQ(x1, 51) << c.name;
        EXPECT_EQ(y1, 51) << c.name;
    }
}

TEST_F(HeadlessShot, TintAndOpacityBlendOverWhatIsThere) {
    video().begin_frame(plat::kBlack);
    video().set_overlay(480, 270);
    sprite(1, 10, 10, 1, 1, 0, plat::Color{255, 0, 255}); // green through magenta is black
    // Half of full red over black is about 128. The pixel read, (30, 10), is the sprite's origin
    // and so lies away from the marked corner.
    sprite(0, 30, 10, 1, 1, 0, plat::kWhite, 0.5);
    video().draw_rect({100, 100, 20, 10}, plat::Color{0, 255, 0}, 1);
    // Overlaps the right half of the green rectangle, x 110 to 119, where both colours come to
    // about 128. From x 120 to 129 it lies over black and leaves half blue alone.
    video().draw_rect({110, 100, 20, 10}, plat::Color{0, 0, 255}, 0.5);
    const Picture pic = shoot();
    EXPECT_EQ(pic.at(10, 10), kBlackPx);
    EXPECT_NEAR(pic.at(30, 10).r, 128, 2);
    EXPECT_EQ(pic.at(105, 105), kGreen);
    const Rgb mixed = pic.at(115, 105);
    EXPECT_NEAR(mixed.g, 128, 2);
    EXPECT_NEAR(mixed.b, 128, 2);
    EXPECT_EQ(pic.at(125, 105), (Rgb{0, 0, 128}));
    EXPECT_EQ(pic.at(131, 105), kBlackPx);
}

TEST_F(HeadlessShot, TheViewMapsItsWorldRectangleOntoTheWholeSurface) {
    video().begin_frame(plat::kBlack);
    video().set_view({100, 100, 240, 135}); // half the surface's size: everything twice as big
    // World 110 is 10 units into the view and doubles to pixel 20. The origin takes off 2 times 2,
    // so the sprite covers 16 to 23 and its marked corner 16 and 17.
    sprite(0, 110, 110);
    video().set_overlay(480, 270);
    sprite(0, 470, 260);
    const Picture pic = shoot();
    EXPECT_EQ(pic.at(16, 16), kBlue);
    EXPECT_EQ(pic.at(17, 17), kBlue);
    EXPECT_EQ(pic.at(18, 16), kRed);
    EXPECT_EQ(pic.at(23, 23), kRed);
    EXPECT_EQ(pic.at(24, 23), kBlackPx);
    EXPECT_EQ(pic.at(468, 258), kBlue) << "the overlay is its own space, at scale 1 here";
}

TEST_F(HeadlessShot, AFractionalSurfaceIsRoundedToWholePixels) {
    // The picture needs whole pixels: 482.5 becomes 483 and 270.4 becomes 270. The size the game
    // reads back stays fractional.
    video().set_surface_size(482.5, 270.4);
    EXPECT_DOUBLE_EQ(video().surface_width(), 482.5) << "the game reads back what it asked for";
    video().begin_frame(plat::kBlack);
    const Picture pic = shoot();
    EXPECT_EQ(pic.width(), 483);
    EXPECT_EQ(pic.height(), 270);
}

TEST_F(HeadlessShot, TiledSpritesCoverTheSpaceInTheChosenDirections) {
    video().begin_frame(plat::kBlack);
    video().set_overlay(480, 270);
    // Origin (2, 2): the copy at (1, 2) starts at pixel (-1, 0), so the marked corners sit at
    // x = 3, 7, 11, ... along row 0.
    video().draw_sprite_tiled(marker, 0, 1, 2, true, false, plat::kWhite, 1);
    // Frame 1 is tiled downwards at x 200, and its yellow and green cannot be mistaken for the
    // blue and red of the row above.
    video().draw_sprite_tiled(marker, 1, 200, 100, false, true, plat::kWhite, 1);
    const Picture pic = shoot();
    EXPECT_EQ(pic.at(0, 0), kRed);
    EXPECT_EQ(pic.at(3, 0), kBlue);
    // Marked corners are 4 pixels apart from x 3: 3 + 4 * 59 is 239 and 3 + 4 * 119 is 479, the
    // last column of the picture.
    EXPECT_EQ(pic.at(239, 0), kBlue);
    EXPECT_EQ(pic.at(479, 0), kBlue);
    EXPECT_EQ(pic.at(479, 3), kRed);
    EXPECT_EQ(pic.at(100, 4), kBlackPx) << "no vertical tiling asked for";
    // The column: copies every 4 pixels from y -2 through the bottom, 4 wide at x 198..201.
    EXPECT_EQ(pic.at(198, 2), kYellow);
    // The copy asked for at y 100 starts at pixel 98, so other copies start at 2 and at 266, in
    // steps of 4. The one at 266 reaches row 269, the last of the picture.
    EXPECT_EQ(pic.at(198, 266), kYellow);
    EXPECT_EQ(pic.at(201, 269), kGreen);
    EXPECT_EQ(pic.at(202, 150), kBlackPx);
}

TEST_F(HeadlessShot, TriangleStripsShadeBetweenTheirVertices) {
    video().begin_frame(plat::kBlack);
    video().set_overlay(480, 270);
    // In a strip each vertex forms a triangle with the two before it. Listing the top and bottom
    // points in pairs gives two joined rectangles, one going from red to blue and one fading out.
    const std::vector<plat::Vertex> strip = {
        {10, 200, plat::Color{255, 0, 0}, 1},
        {10, 240, plat::Color{255, 0, 0}, 1},
        {110, 200, plat::Color{0, 0, 255}, 1},
        {110, 240, plat::Color{0, 0, 255}, 1},
        {160, 200, plat::kWhite, 0}, // a fully see-through end
        {160, 240, plat::kWhite, 0},
    };
    video().draw_triangle_strip(strip);
    const Picture pic = shoot();
    EXPECT_GT(pic.at(12, 220).r, 230);
    EXPECT_GT(pic.at(108, 220).b, 230);
    // x 60 is halfway between the red edge at 10 and the blue edge at 110, so each colour is near
    // half of 255.
    const Rgb middle = pic.at(60, 220);
    EXPECT_NEAR(middle.r, 128, 12);
    EXPECT_NEAR(middle.b, 128, 12);
    // x 155 is nine tenths of the way from opacity 1 to 0. A tenth of 255 is about 26, below the
    // limit of 40.
    EXPECT_LT(pic.at(155, 220).b, 40) << "fading out towards the see-through end";
    EXPECT_EQ(pic.at(60, 245), kBlackPx);
}

TEST_F(HeadlessShot, AWholeRoomPictureShowsTheRoomAndLeavesTheOverlayOut) {
    // Called for its side effect: it makes the backend that the next line uses.
    video();
    backend->shoot_whole_room({0, 0, 800, 600});
    video().begin_frame(plat::kBlack);
    video().set_view({0, 0, 480, 270}); // what the camera would show; ignored for this picture
    // Lies outside the 480 by 270 view, so it can appear only if the picture is taken from the
    // room rectangle, at one pixel per unit.
    sprite(0, 702, 502);
    video().set_overlay(480, 270);
    sprite(0, 10, 10);
    const Picture pic = shoot();
    ASSERT_EQ(pic.width(), 800);
    ASSERT_EQ(pic.height(), 600);
    EXPECT_EQ(pic.at(700, 500), kBlue);
    // The overlay sprite at (10, 10) would have put its blue corner on this pixel.
    EXPECT_EQ(pic.at(8, 8), kBlackPx);

    // The next frame starts clean although the last one ended in the overlay.
    video().begin_frame(plat::kBlack);
    video().set_view({0, 0, 480, 270});
    sprite(0, 302, 202);
    const Picture next = shoot();
    // The first frame's sprite must be gone from here, and the new one at (302, 202) shows its
    // corner at (300, 200).
    EXPECT_EQ(next.at(700, 500), kBlackPx);
    EXPECT_EQ(next.at(300, 200), kBlue);
}

TEST_F(HeadlessShot, MissingArtIsSkippedAndNamedOnce) {
    const int missing = assets.need_sprite("sp_missing");
    const int no_font = assets.need_font("fnt_missing");
    video().begin_frame(plat::kBlack);
    video().set_overlay(480, 270);
    ::testing::internal::CaptureStderr();
    // Three rounds show that a complaint is remembered: each missing piece is drawn three times
    // but may be named once. 12345 stands for a number that belongs to no sprite.
    for (int i = 0; i < 3; ++i) {
        video().draw_sprite(missing, 0, 10, 10, 1, 1, 0, plat::kWhite, 1);
        video().draw_text(no_font, 10, 10, "hello", plat::TextStyle{});
        video().draw_sprite(12345, 0, 10, 10, 1, 1, 0, plat::kWhite, 1);
    }
    sprite(0, 50, 50);
    // Capture ends before shoot(), so messages from writing the picture are not counted.
    const std::string said = ::testing::internal::GetCapturedStderr();
    const Picture pic = shoot();
    EXPECT_EQ(pic.at(48, 48), kBlue) << "drawing goes on after the missing pieces";

    auto count = [&](const std::string& word) {
        std::size_t n = 0;
        // Searching goes on one character after each hit, so a name repeated within one message is
        // counted as well.
        for (std::size_t at = said.find(word); at != std::string::npos; at = said.find(word, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count("sp_missing"), 1u) << said;
    EXPECT_EQ(count("fnt_missing"), 1u) << said;
    EXPECT_EQ(count("12345"), 1u) << said;
}

TEST_F(HeadlessShot, TheGamesScreenshotIsRecordedAndWritten) {
    video().begin_frame(plat::kBlack);
    video().set_overlay(480, 270);
    sprite(0, 50, 50);
    video().end_frame();
    // A path other than the shot path, to show that the game's own screenshot is written where it
    // asked and at once, without write_shot().
    const std::string path = options.shot_path + ".dev.png";
    events.set_frame(12);
    EXPECT_TRUE(video().screenshot(path));
    EXPECT_EQ(Picture(path).at(48, 48), kBlue);
    ASSERT_EQ(events.events().size(), 1u);
    EXPECT_EQ(events.events()[0], (nlohmann::json{{"type", "screenshot"}, {"path", path}, {"frame", 12}}));
    ::testing::internal::CaptureStderr();
    // A folder that does not exist makes the write fail. The game is told by the return value, and
    // the message names the path.
    EXPECT_FALSE(video().screenshot("/no/such/folder/shot.png"));
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("/no/such/folder/shot.png"), std::string::npos);
}

TEST_F(HeadlessShot, WrappingAndScaleShapeTheTextBlock) {
    if (!have_font()) GTEST_SKIP() << "the test font comes from Debian's fonts-terminus, which is not installed";
    // Draws the same text with the given style and measures its white pixels. A failed ASSERT
    // leaves only this lambda, so the sizes then keep the 0 they were given and the test carries
    // on.
    auto block = [&](const plat::TextStyle& style, int& w, int& h) {
        video().begin_frame(plat::kBlack);
        video().set_overlay(480, 270);
        video().draw_text(font, 20, 20, "aaaa bbbb cccc", style);
        const Picture pic = shoot();
        int x0, y0, x1, y1;
        ASSERT_TRUE(pic.bounds_of(kWhitePx, x0, y0, x1, y1));
        EXPECT_GE(x0, 20) << "left aligned from the anchor";
        EXPECT_GE(y0, 20) << "top aligned from the anchor";
        // Both edges are part of the text, hence the 1: pixels 20 to 27 are 8 wide.
        w = x1 - x0 + 1;
        h = y1 - y0 + 1;
    };
    int one_w = 0, one_h = 0, wrapped_w = 0, wrapped_h = 0, big_w = 0, big_h = 0;
    plat::TextStyle style;
    block(style, one_w, one_h);
    // One word takes 32 pixels and fits in 50; two words with their space take 72 and do not. The
    // unwrapped line is about 112 wide, so a single word is well under half of it.
    style.wrap_width = 50; // one four-letter word a line at 8 pixels a letter
    block(style, wrapped_w, wrapped_h);
    EXPECT_LT(wrapped_w, one_w / 2);
    EXPECT_GT(wrapped_h, 2 * one_h) << "three lines";

    // A wrap width of -1 turns wrapping off again, so the enlarged block is one line and can be
    // compared with the first one.
    style.wrap_width = -1;
    style.xscale = 2;
    style.yscale = 3;
    block(style, big_w, big_h);
    // The tolerance grows with the scale, since an edge that is off by one pixel in the small text
    // is off by 2 or 3 here.
    EXPECT_NEAR(big_w, 2 * one_w, 2);
    EXPECT_NEAR(big_h, 3 * one_h, 3);
}
