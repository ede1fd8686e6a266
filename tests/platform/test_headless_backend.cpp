/*
 * Runs the headless backend from small input scripts and checks what a game would see through its
 * input, system, video and clock. A test hands over a script with start(), then calls pump() with
 * rising frame numbers; each pump applies the script's events for that frame and updates the
 * pressed, held and released states. Requests such as opening a link go into the shared event log
 * with the frame of the latest pump. Time moves through sleep() and not through pump().
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "fixture_assets.hpp"
#include "platform/headless/headless_backend.hpp"
#include "platform/print_key.hpp"

using plat::Key;

namespace {

class HeadlessRun : public ::testing::Test {
protected:
    // Must run before in() or any other use of backend, which is null until then. The parsed text
    // replaces any script already in the options, so a test that builds its own event list makes
    // the backend itself.
    void start(const std::string& script, plat::HeadlessOptions options = {}) {
        options.script = plat::parse_input_script(script, "test.script");
        backend = plat::make_headless_backend(assets, events, std::move(options));
    }
    plat::Input& in() { return backend->input(); }

    // The backend is declared last, so it is destroyed first, while the manifest and the log it
    // was made with still exist.
    plat::Manifest assets = platform_fixture::load();
    plat::EventLog events;
    std::unique_ptr<plat::HeadlessBackend> backend;
};

} // namespace

TEST_F(HeadlessRun, KeysGoDownAndUpOnTheFramesTheScriptNames) {
    start("2 down right\n4 up right\n");
    backend->pump(1);
    EXPECT_FALSE(in().held(Key::Right));
    backend->pump(2);
    // pressed() is true on the frame the key goes down and false on the next, while held() stays
    // true until the key is let go.
    EXPECT_TRUE(in().pressed(Key::Right));
    backend->pump(3);
    EXPECT_TRUE(in().held(Key::Right));
    EXPECT_FALSE(in().pressed(Key::Right));
    backend->pump(4);
    EXPECT_TRUE(in().released(Key::Right));
}

TEST_F(HeadlessRun, ADownAndUpInOneFrameIsStillAPress) {
    start("3 down up\n3 up up\n");
    backend->pump(1);
    backend->pump(2);
    backend->pump(3);
    EXPECT_TRUE(in().pressed(Key::Up));
    // The release is put off by one frame. If both took effect on frame 3, a game that looks once
    // a frame could miss the key altogether.
    backend->pump(4);
    EXPECT_TRUE(in().released(Key::Up));
}

TEST_F(HeadlessRun, EventsOutOfOrderStillHappenOnTheirFrames) {
    // A script file must stand in frame order; events that tools hand over directly need not.
    plat::HeadlessOptions options;
    // The parser wants frame order, so each event is parsed as a script of its own and the one for
    // frame 1 is added behind the one for frame 5.
    options.script = plat::parse_input_script("5 up left\n", "late.script");
    options.script.push_back(plat::parse_input_script("1 down left\n", "early.script").front());
    backend = plat::make_headless_backend(assets, events, std::move(options));
    backend->pump(1);
    EXPECT_TRUE(in().pressed(Key::Left));
    // Pumps the frames between as well, to show that the waiting release for frame 5 does not come
    // early.
    for (long f = 2; f <= 4; ++f) backend->pump(f);
    EXPECT_TRUE(in().held(Key::Left));
    backend->pump(5);
    EXPECT_TRUE(in().released(Key::Left));
}

TEST_F(HeadlessRun, ATapOnAnOnScreenKeyPressesItForOneFrame) {
    start("2 press 470 250\n2 release 470 250\n");
    // The key covers x 392 to 503 and y 170 to 270, so the tap at (470, 250) falls inside it.
    in().add_virtual_key({392, 170, 111, 100}, Key::Up);
    backend->pump(1);
    backend->pump(2);
    EXPECT_TRUE(in().pressed(Key::Up));
    EXPECT_TRUE(in().pointer_went_down());
    // The pointer shows both edges on frame 2, but the key it pressed is let go on frame 3, as
    // with a real key tapped within one frame.
    EXPECT_TRUE(in().pointer_went_up());
    backend->pump(3);
    EXPECT_TRUE(in().released(Key::Up));
    EXPECT_FALSE(in().pointer_went_up());
}

TEST_F(HeadlessRun, APointerDragMovesTheTouchAndThePointer) {
    start("1 move 10 10\n2 press 40 200\n3 move 120 200\n4 release 130 210\n");
    // Left ends at x 87 and Right begins at x 88. The drag from x 40 to x 120 therefore leaves one
    // key and enters the other in a single frame, with the pointer down throughout.
    in().add_virtual_key({0, 170, 87, 100}, Key::Left);
    in().add_virtual_key({88, 170, 100, 100}, Key::Right);
    backend->pump(1);
    EXPECT_DOUBLE_EQ(in().pointer_x(), 10);
    EXPECT_FALSE(in().held(Key::Left)) << "hovering is not touching";
    backend->pump(2);
    EXPECT_TRUE(in().pointer_went_down());
    EXPECT_TRUE(in().pressed(Key::Left));
    backend->pump(3);
    EXPECT_TRUE(in().released(Key::Left));
    EXPECT_TRUE(in().pressed(Key::Right));
    EXPECT_TRUE(in().pointer_held());
    backend->pump(4);
    EXPECT_TRUE(in().released(Key::Right));
    EXPECT_TRUE(in().pointer_went_up());
    EXPECT_DOUBLE_EQ(in().pointer_x(), 130);
    EXPECT_DOUBLE_EQ(in().pointer_y(), 210);
}

TEST_F(HeadlessRun, BackgroundPausesOnceAndServicesAreRecorded) {
    start("3 background\n");
    auto& sys = backend->system();
    EXPECT_EQ(sys.os_name(), "headless");
    backend->pump(1);
    backend->pump(2);
    EXPECT_FALSE(sys.take_paused_by_system());
    backend->pump(3);
    EXPECT_TRUE(sys.take_paused_by_system());
    // Reading the flag clears it, so the game reacts once to each trip to the background.
    EXPECT_FALSE(sys.take_paused_by_system()) << "told once";

    sys.open_link("https://example.org/store/apps/details?id=x");
    sys.share_text("Play it!");
    // The link and the share came after pump(3) and carry frame 3; ending the game after this pump
    // carries frame 4. Keeping the screen on leaves no entry.
    backend->pump(4);
    sys.keep_screen_on();
    EXPECT_FALSE(sys.end_requested());
    sys.end_game();
    EXPECT_TRUE(sys.end_requested());

    const nlohmann::json want = nlohmann::json::array({
        {{"type", "link"}, {"url", "https://example.org/store/apps/details?id=x"}, {"frame", 3}},
        {{"type", "share"}, {"text", "Play it!"}, {"frame", 3}},
        {{"type", "end"}, {"frame", 4}},
    });
    // The log's list is turned into one JSON array so that the order, the number and the fields of
    // the entries are compared together.
    EXPECT_EQ(nlohmann::json(events.events()), want);
}

TEST_F(HeadlessRun, SizesAreKeptAsAskedAndTheDisplayComesFromTheOptions) {
    plat::HeadlessOptions options;
    options.display_w = 963;
    options.display_h = 541;
    start("", options);
    auto& v = backend->video();
    int w = 0, h = 0;
    v.display_size(w, h);
    EXPECT_EQ(w, 963);
    EXPECT_EQ(h, 541);
    // Fractions must come back unrounded, and the surface and the window keep separate widths:
    // 481.5 and 482.5.
    v.set_surface_size(481.5, 270.5);
    v.set_window_size(482.5, 270.5);
    EXPECT_DOUBLE_EQ(v.surface_width(), 481.5);
    EXPECT_DOUBLE_EQ(v.surface_height(), 270.5);
    EXPECT_DOUBLE_EQ(v.window_width(), 482.5);
    EXPECT_DOUBLE_EQ(v.window_height(), 270.5);
}

TEST_F(HeadlessRun, WithoutAShotPathNothingIsPaintedOrWritten) {
    start("");
    auto& v = backend->video();
    // The default options name no shot path, so drawing calls are accepted but no picture is made.
    EXPECT_FALSE(backend->headless_video().painting());
    v.begin_frame(plat::kBlack);
    v.draw_sprite(assets.need_sprite("sp_marker"), 0, 1, 1, 1, 1, 0, plat::kWhite, 1);
    v.end_frame();
    const auto path = std::filesystem::path(::testing::TempDir()) / "unpainted_screenshot.png";
    // Clears a file left by an earlier run, which would make the check below fail for the wrong
    // reason.
    std::filesystem::remove(path);
    EXPECT_TRUE(v.screenshot(path.string())) << "the request is recorded, which is all a headless run does";
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_FALSE(backend->write_shot());
    ASSERT_EQ(events.events().size(), 1u);
    EXPECT_EQ(events.events()[0]["type"], "screenshot");
}

TEST_F(HeadlessRun, TimePassesOnlyWhenTheLoopSleeps) {
    start("");
    EXPECT_DOUBLE_EQ(backend->seconds(), 0);
    backend->pump(1);
    EXPECT_DOUBLE_EQ(backend->seconds(), 0);
    backend->sleep(1.0 / 60);
    // A negative sleep is ignored, so the clock cannot run backwards.
    backend->sleep(-5);
    EXPECT_DOUBLE_EQ(backend->seconds(), 1.0 / 60);
}
