// The window backend on SDL's dummy drivers: no display or sound card needed, and events are
// pushed into SDL's queue as a real desktop would send them.
#include <gtest/gtest.h>

#include "support/env_var.hpp"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "fixture_assets.hpp"
#include "platform/print_key.hpp"
#include "platform/sdl/sdl_audio.hpp"
#include "platform/sdl/sdl_backend.hpp"
#include "png_pixels.hpp"

using plat::Key;
using namespace platform_fixture;

namespace {

using testing_support::EnvVar;

// Gives a test its own backend, asset list and event log. Tests push SDL events, call pump with
// the next frame number, then read the resulting state through in(); nothing pushed is visible
// there before the pump.
class SdlBackendTest : public ::testing::Test {
protected:
    SdlBackendTest() {
        backend = plat::make_sdl_backend(assets, events);
        backend->pump(0); // whatever SDL said about the new window
        // Reading this flag clears it, so a pause caused by the window's own start-up events can't
        // leak into a test.
        backend->system().take_paused_by_system();
    }

    // SDL_PushEvent copies the event, so the local may go out of scope. The modifier travels
    // inside the event, which lets a test send Alt+Enter without pressing Alt first.
    static void push_key(SDL_Keycode code, bool down, Uint16 mod = KMOD_NONE, bool repeat = false) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.repeat = repeat ? 1 : 0;
        e.key.keysym.sym = code;
        e.key.keysym.mod = mod;
        SDL_PushEvent(&e);
    }
    // Coordinates are window pixels, bars included. `which` is the mouse's id; SDL_TOUCH_MOUSEID
    // there marks a mouse event that SDL derived from a touch.
    static void push_mouse_button(int x, int y, bool down, Uint32 which = 0) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }
    // Unlike the mouse, SDL gives finger positions as fractions of the window, 0 to 1: x 0.5 in a
    // window 1000 wide is pixel 500.
    static void push_finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        SDL_PushEvent(&e);
    }
    // A 480 x 270 picture in a 1000 x 540 window: twice the size, with 20-pixel bars at the sides.
    void letterboxed_window() {
        backend->video().set_surface_size(480, 270);
        backend->video().set_window_size(1000, 540);
        // This uses up frame 1, so tests that call it carry on with pump(2).
        backend->pump(1);
    }
    plat::Input& in() { return backend->input(); }

    // The order of these members matters. They are built before the constructor's body runs, so
    // the dummy drivers are already named when the backend starts SDL. They go in reverse order,
    // so the backend is destroyed while the log, the assets and both variables still exist.
    EnvVar video_driver{"SDL_VIDEODRIVER", "dummy"};
    EnvVar audio_driver{"SDL_AUDIODRIVER", "dummy"};
    plat::Manifest assets = load();
    plat::EventLog events;
    std::unique_ptr<plat::Backend> backend;
};

} // namespace

namespace {

// Needs the caller to have set the environment up first. Making the backend must throw a
// runtime_error with the expected words; returning normally counts as a failure, and an exception
// of another type escapes to GoogleTest, which fails the test too.
void expect_no_display_error() {
    plat::Manifest assets = load();
    plat::EventLog events;
    try {
        plat::make_sdl_backend(assets, events);
        ADD_FAILURE() << "a backend was made without a display";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("cannot open a display"), std::string::npos) << e.what();
    }
}

} // namespace

TEST(SdlBackendStart, AnUnknownVideoDriverIsAClearError) {
    EnvVar driver("SDL_VIDEODRIVER", "no_such_display_driver");
    expect_no_display_error();
}

TEST(SdlBackendStart, NoScreenAtAllIsAClearErrorRatherThanAnInvisibleWindow) {
    if (std::filesystem::exists("/dev/dri")) GTEST_SKIP() << "this machine has a console SDL could draw on";
    // These three variables steer SDL's choice of driver: the first names one outright, the other
    // two lead it to an X or Wayland desktop. They stay in scope until the check has run.
    EnvVar no_driver("SDL_VIDEODRIVER", nullptr);
    EnvVar no_x("DISPLAY", nullptr);
    EnvVar no_wayland("WAYLAND_DISPLAY", nullptr);
    expect_no_display_error();
}

TEST_F(SdlBackendTest, EscapeIsBothBackAndEscapeAndBackspaceSharesBack) {
    push_key(SDLK_ESCAPE, true);
    backend->pump(1);
    EXPECT_TRUE(in().pressed(Key::Back));
    EXPECT_TRUE(in().pressed(Key::Escape));

    // Backspace goes down in the same frame as Escape comes up. Back has two keyboard keys behind
    // it, so it is released when the last of them is let go, in frame 3, while Escape has one and
    // is released now.
    push_key(SDLK_BACKSPACE, true);
    push_key(SDLK_ESCAPE, false);
    backend->pump(2);
    EXPECT_TRUE(in().held(Key::Back)) << "Backspace still holds it";
    EXPECT_FALSE(in().released(Key::Back));
    EXPECT_TRUE(in().released(Key::Escape));

    push_key(SDLK_BACKSPACE, false);
    backend->pump(3);
    EXPECT_TRUE(in().released(Key::Back));
}

TEST_F(SdlBackendTest, GameKeysAndTheirKeyboardKeys) {
    struct Case {
        SDL_Keycode code;
        Key key;
    };
    const Case cases[] = {
        {SDLK_LEFT, Key::Left}, {SDLK_RIGHT, Key::Right}, {SDLK_UP, Key::Up}, {SDLK_DOWN, Key::Down},
        {SDLK_l, Key::L}, {SDLK_s, Key::S}, {SDLK_r, Key::R}, {SDLK_m, Key::M}, {SDLK_e, Key::E},
        {SDLK_1, Key::Digit1}, {SDLK_4, Key::Digit4}, {SDLK_RETURN, Key::Enter}, {SDLK_SPACE, Key::Space},
        {SDLK_AC_BACK, Key::Back},
    };
    long frame = 1;
    for (const Case& c : cases) {
        push_key(c.code, true);
        push_key(c.code, true, KMOD_NONE, true); // the keyboard's own repeat changes nothing
        // Press and release are pumped in separate frames because pressed() and released() report
        // a change in the latest frame. The frame number keeps rising across the whole table.
        backend->pump(frame++);
        EXPECT_TRUE(in().pressed(c.key)) << plat::key_name(c.key);
        push_key(c.code, false);
        backend->pump(frame++);
        EXPECT_TRUE(in().released(c.key)) << plat::key_name(c.key);
    }
}

TEST_F(SdlBackendTest, AltEnterSwitchesFullscreenWithoutPressingEnter) {
    SDL_Window* window = SDL_GetWindowFromID(1); // the backend's window is the only one
    ASSERT_NE(window, nullptr);
    push_key(SDLK_RETURN, true, KMOD_LALT);
    backend->pump(1);
    EXPECT_FALSE(in().held(Key::Enter));
    // SDL_WINDOW_FULLSCREEN_DESKTOP is made of more than one bit, so this passes if any of them is
    // set, and the check after F11 requires all of them to be clear.
    EXPECT_TRUE(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP);
    // Enter's key-up follows its swallowed key-down, and F11 arrives in the same pump. Both
    // shortcuts toggle one state, so F11 undoes what Alt+Enter did.
    push_key(SDLK_RETURN, false, KMOD_LALT);
    push_key(SDLK_F11, true);
    backend->pump(2);
    EXPECT_TRUE(in().pressed(Key::F11)) << "F11 switches back and still reaches the game";
    EXPECT_FALSE(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP);
}

TEST_F(SdlBackendTest, TheMouseIsThePointerInOverlayUnitsAndTouchesWhileHeld) {
    letterboxed_window();
    // The key spans x 200 to 280 and y 100 to 170 in overlay units. Window point (500, 270)
    // becomes ((500 - 20) / 2, 270 / 2) = (240, 135), which is inside it.
    in().add_virtual_key({200, 100, 80, 70}, Key::Up);
    push_mouse_button(500, 270, true);
    backend->pump(2);
    EXPECT_DOUBLE_EQ(in().pointer_x(), 240);
    EXPECT_DOUBLE_EQ(in().pointer_y(), 135);
    EXPECT_TRUE(in().pointer_went_down());
    EXPECT_TRUE(in().pressed(Key::Up)) << "a held mouse button works the on-screen keys";

    // Window (20, 0) is the picture's top left corner, overlay (0, 0), well away from the key.
    push_mouse_button(20, 0, false);
    backend->pump(3);
    EXPECT_DOUBLE_EQ(in().pointer_x(), 0);
    EXPECT_DOUBLE_EQ(in().pointer_y(), 0);
    EXPECT_TRUE(in().pointer_went_up());
    EXPECT_TRUE(in().released(Key::Up));
}

TEST_F(SdlBackendTest, AClickWithinOneFrameTouchesTheOnScreenKeyAndReleasesOneFrameLater) {
    letterboxed_window();
    in().add_virtual_key({200, 100, 80, 70}, Key::Up);
    // Both events are queued before one pump. If they were applied together, the button would be
    // up again by the time the frame looked at it and the on-screen key would miss the click. The
    // position has to wait along with the release, so the pointer stays at 240 in frame 2 and
    // moves to 0 in frame 3.
    push_mouse_button(500, 270, true);
    push_mouse_button(20, 0, false);
    backend->pump(2);
    EXPECT_TRUE(in().pointer_went_down());
    EXPECT_FALSE(in().pointer_went_up()) << "the release waits for the next frame";
    EXPECT_DOUBLE_EQ(in().pointer_x(), 240) << "where the press was";
    EXPECT_TRUE(in().pressed(Key::Up));
    backend->pump(3);
    EXPECT_TRUE(in().pointer_went_up());
    EXPECT_DOUBLE_EQ(in().pointer_x(), 0) << "where the release was";
    EXPECT_TRUE(in().released(Key::Up));
}

TEST_F(SdlBackendTest, AFingerTapWithinOneFrameIsReleasedOneFrameLaterToo) {
    letterboxed_window();
    // The middle of the window, overlay (240, 135). Down and up share the id 3, which ties them to
    // one touch.
    push_finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f);
    push_finger(SDL_FINGERUP, 3, 0.5f, 0.5f);
    backend->pump(2);
    EXPECT_TRUE(in().pointer_went_down());
    EXPECT_FALSE(in().pointer_went_up());
    backend->pump(3);
    EXPECT_TRUE(in().pointer_went_up());
}

TEST_F(SdlBackendTest, TheLastDeviceFollowsKeysMouseButtonsAndFingersButNotMouseMoves) {
    letterboxed_window();
    EXPECT_FALSE(in().touch_only()) << "a desktop has a keyboard";
    push_key(SDLK_RIGHT, true);
    backend->pump(2);
    EXPECT_EQ(in().last_device(), plat::InputDevice::Keyboard);
    // A bare motion event with no button held. If it counted as use of the mouse, nudging the desk
    // would change the last device.
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 100;
    e.motion.y = 100;
    SDL_PushEvent(&e);
    backend->pump(3);
    EXPECT_EQ(in().last_device(), plat::InputDevice::Keyboard) << "a move is no press";
    push_mouse_button(100, 100, true);
    backend->pump(4);
    EXPECT_EQ(in().last_device(), plat::InputDevice::Mouse);
    push_finger(SDL_FINGERDOWN, 4, 0.5f, 0.5f);
    backend->pump(5);
    EXPECT_EQ(in().last_device(), plat::InputDevice::Touch);
    // The key has been down since frame 2. Its release comes after the finger, so a backend that
    // counted key-ups would switch back to Keyboard here.
    push_key(SDLK_RIGHT, false);
    backend->pump(6);
    EXPECT_EQ(in().last_device(), plat::InputDevice::Touch) << "letting go of a key is no press";
}

TEST_F(SdlBackendTest, MouseEventsMadeUpFromTouchesAreIgnored) {
    letterboxed_window();
    // The position is the one that works as a click in the tests above, so the touch id alone
    // makes the difference.
    push_mouse_button(500, 270, true, SDL_TOUCH_MOUSEID);
    backend->pump(2);
    EXPECT_FALSE(in().pointer_went_down());
    EXPECT_FALSE(in().pointer_held());
}

TEST_F(SdlBackendTest, TheFirstFingerDrivesThePointerAndEveryFingerTouches) {
    letterboxed_window();
    in().add_virtual_key({0, 170, 87, 100}, Key::Left);
    in().add_virtual_key({392, 170, 111, 100}, Key::Up);
    // Window x 0.5 is overlay x 240; 0.9 of 540 rows is overlay y 243.
    push_finger(SDL_FINGERDOWN, 7, 0.5f, 0.9f);
    // Window x 950 is overlay (950 - 20) / 2 = 465, inside the Up key's 392 to 503, and y 243 lies
    // within 170 to 270. Finger 7 at x 240 is between the two keys and presses neither.
    push_finger(SDL_FINGERDOWN, 8, 0.95f, 0.9f);
    backend->pump(2);
    // Compared with a tolerance because 0.9f is not exact in binary.
    EXPECT_NEAR(in().pointer_x(), 240, 0.01);
    EXPECT_NEAR(in().pointer_y(), 243, 0.01);
    EXPECT_TRUE(in().pointer_went_down());
    EXPECT_TRUE(in().pressed(Key::Up)) << "the second finger is on the jump key";

    // Sliding onto a key presses it without a new finger-down: window x 50 is overlay 15, inside
    // the Left key's 0 to 87.
    push_finger(SDL_FINGERMOTION, 7, 0.05f, 0.9f);
    backend->pump(3);
    EXPECT_TRUE(in().pressed(Key::Left));
    EXPECT_LT(in().pointer_x(), 40);

    // The second finger lifts first, which must let go of its own key and leave the pointer held.
    // The pointer goes up when finger 7 lifts.
    push_finger(SDL_FINGERUP, 8, 0.95f, 0.9f);
    backend->pump(4);
    EXPECT_TRUE(in().released(Key::Up));
    EXPECT_TRUE(in().pointer_held()) << "the pointer belongs to the first finger";

    push_finger(SDL_FINGERUP, 7, 0.05f, 0.9f);
    backend->pump(5);
    EXPECT_TRUE(in().pointer_went_up());
    EXPECT_TRUE(in().released(Key::Left));
}

TEST_F(SdlBackendTest, LosingFocusPausesOnceAndLetsGoOfEverything) {
    push_key(SDLK_RIGHT, true);
    backend->pump(1);
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&e);
    backend->pump(2);
    EXPECT_TRUE(backend->system().take_paused_by_system());
    // The first call took the pause, so asking again without a new loss of focus gives false.
    EXPECT_FALSE(backend->system().take_paused_by_system());
    EXPECT_TRUE(in().released(Key::Right)) << "its key-up would have gone to another window";
}

TEST_F(SdlBackendTest, ClosingTheWindowEndsThePump) {
    EXPECT_TRUE(backend->pump(1));
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    // pump's result tells the caller whether to go on: true in an ordinary frame, false once
    // SDL_QUIT has been read.
    EXPECT_FALSE(backend->pump(2));
    EXPECT_EQ(backend->system().os_name(), "linux");
}

TEST_F(SdlBackendTest, TheScreenshotIsTheSurfaceAtItsOwnSize) {
    auto& v = backend->video();
    // The sizes are fractional and differ from the window's on purpose: the image must come out as
    // 483 x 271, the surface rounded up to whole pixels, and not 1000 x 600.
    v.set_surface_size(482.5, 270.5);
    v.set_window_size(1000, 600);
    EXPECT_DOUBLE_EQ(v.surface_width(), 482.5);
    EXPECT_DOUBLE_EQ(v.window_width(), 1000);
    v.begin_frame(plat::kBlack);
    v.set_overlay(482.5, 270.5);
    v.draw_sprite(assets.need_sprite("sp_marker"), 0, 50, 50, 1, 1, 0, plat::kWhite, 1);
    v.end_frame();
    const std::string path = (std::filesystem::path(::testing::TempDir()) / "sdl_backend_shot.png").string();
    ASSERT_TRUE(v.screenshot(path));
    const Picture pic(path);
    ASSERT_TRUE(pic.ok());
    EXPECT_EQ(pic.width(), 483);
    EXPECT_EQ(pic.height(), 271);
    // Read at surface coordinates around the sprite's position (50, 50). In a picture enlarged to
    // fill the window the marker would lie elsewhere.
    EXPECT_EQ(pic.at(48, 48), kBlue);
    EXPECT_EQ(pic.at(51, 51), kRed);
}

TEST(SdlAudio, ChannelsPausingAndPriorityOnTheDummyDevice) {
    EnvVar driver("SDL_AUDIODRIVER", "dummy");
    plat::Manifest assets = load();
    plat::SdlAudio audio(assets);
    if (!audio.available()) GTEST_SKIP() << "SDL's dummy sound device did not open";
    const int half = assets.need_sound("snd_half"), tenth = assets.need_sound("snd_tenth");

    // Looped, so no sound ends by itself while the test runs.
    audio.set_channels(2);
    // Two loops of the same sound fill both channels, at priorities 5 and 3. A newcomer needs a
    // priority above the lowest one playing: 3 against 3 is dropped, 4 against 3 takes that
    // channel over.
    audio.play(half, 5, true);
    audio.play(half, 3, true);
    EXPECT_TRUE(audio.is_playing(half));
    audio.play(tenth, 3, true);
    EXPECT_FALSE(audio.is_playing(tenth)) << "no more important than anything playing: dropped";
    audio.play(tenth, 4, true);
    EXPECT_TRUE(audio.is_playing(tenth)) << "took the priority-3 channel";

    // The priority-5 loop of this sound is still on its channel, so there is something to pause.
    // Pausing works by sound, and the other sound is unaffected.
    audio.pause(half);
    EXPECT_TRUE(audio.is_paused(half));
    EXPECT_TRUE(audio.is_playing(half)) << "a paused sound still plays";
    EXPECT_FALSE(audio.is_paused(tenth));
    audio.resume(half);
    EXPECT_FALSE(audio.is_paused(half));

    ::testing::internal::CaptureStderr();
    // Played twice within one capture, to show that a sound that can't be played is reported
    // without failing, and that the second attempt is silent.
    audio.play(assets.need_sound("snd_missing"), 9, false);
    audio.play(assets.need_sound("snd_missing"), 9, false);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("snd_missing"), std::string::npos);
    // The first and last places of the name are the same, so it occurs once.
    EXPECT_EQ(said.find("snd_missing"), said.rfind("snd_missing")) << "said once: " << said;

    audio.stop_all();
    EXPECT_FALSE(audio.is_playing(half));
    EXPECT_FALSE(audio.is_playing(tenth));
}
