// Gamepads: the one table from pad buttons to game keys, the stick's lean, and the two
// backends feeding it, a script's `pad` lines and SDL's controller events.
#include <gtest/gtest.h>

#include "support/env_var.hpp"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "fixture_assets.hpp"
#include "platform/headless/headless_backend.hpp"
#include "platform/pad_keys.hpp"
#include "platform/print_key.hpp"
#include "platform/sdl/sdl_backend.hpp"
#include "platform/sdl/sdl_gamepad.hpp"

using plat::Key;
using plat::PadButton;

namespace {

// Checks how pad input becomes game keys at three levels: the PadKeys table alone, the headless
// backend fed by script text, and SDL controller events, both through the whole backend and
// through SdlGamepads directly. The backend tests queue their input, pump a frame and then read
// Input, because pressed and released speak only of the frame just pumped. Tests that open the SDL
// backend use the dummy drivers, so they need no screen or sound device. Held keys are collected
// in the order of the Key enum, and expected lists must follow it.
std::vector<Key> held_keys(const plat::PadKeys& pads) {
    std::vector<Key> out;
    for (int k = 0; k < plat::kKeyCount; ++k)
        if (pads.holds(static_cast<Key>(k))) out.push_back(static_cast<Key>(k));
    return out;
}

TEST(PadKeys, EachButtonHoldsItsKeysAndNothingElse) {
    struct Case {
        PadButton button;
        std::vector<Key> keys;
    };
    // Several buttons may share a key, as X, LB and RB share L, and a button may hold two keys or
    // none. Y is listed with no keys so that its silence is checked too.
    const std::vector<Case> cases = {
        {PadButton::A, {Key::Up, Key::Enter}},  {PadButton::B, {Key::Back}},
        {PadButton::Start, {Key::Back}},        {PadButton::X, {Key::L}},
        {PadButton::LB, {Key::L}},              {PadButton::RB, {Key::L}},
        {PadButton::DpadLeft, {Key::Left}},     {PadButton::DpadRight, {Key::Right}},
        {PadButton::DpadUp, {Key::Up}},         {PadButton::DpadDown, {Key::Down}},
        {PadButton::Y, {}},                     {PadButton::Select, {Key::Restart}},
    };
    // A button added to the enum fails here until it gets a row of its own.
    ASSERT_EQ(cases.size(), static_cast<std::size_t>(plat::kPadButtonCount)) << "every button has a case";
    for (const Case& c : cases) {
        // A new table for each case, so a key left held by one button cannot show up under the
        // next. The pad number 7 is arbitrary, but press and release must use the same one.
        plat::PadKeys pads;
        pads.button(7, c.button, true);
        EXPECT_EQ(held_keys(pads), c.keys) << "button " << static_cast<int>(c.button);
        pads.button(7, c.button, false);
        EXPECT_TRUE(held_keys(pads).empty());
    }
}

TEST(PadKeys, TheStickLeansPastHalfwayAndLetsGoOnlyNearerTheMiddle) {
    struct Case {
        const char* name;
        std::vector<double> xs; // successive positions
        bool right, left;       // held after the last one
    };
    // The point where a lean starts and the point where it ends differ, so a stick trembling near
    // one value does not flicker. From rest 0.45 is too little and 0.5 is enough; after a push 0.4
    // still holds, while 0.3 lets go. On the left side -0.36 still holds.
    const std::vector<Case> cases = {
        {"resting", {0.0}, false, false},
        {"a small lean", {0.45}, false, false},
        {"past halfway", {0.5}, true, false},
        {"pushed, then eased back a little", {0.9, 0.4}, true, false},
        {"pushed, then nearly let go", {0.9, 0.3}, false, false},
        {"from full right to full left", {1.0, -1.0}, false, true},
        {"left, eased back a little", {-0.8, -0.36}, false, true},
    };
    for (const Case& c : cases) {
        plat::PadKeys pads;
        // All positions go to one table, since the answer for 0.4 depends on what came before it.
        for (double x : c.xs) pads.stick(1, x, 0);
        EXPECT_EQ(pads.holds(Key::Right), c.right) << c.name;
        EXPECT_EQ(pads.holds(Key::Left), c.left) << c.name;
    }
    plat::PadKeys pads;
    // The sideways 0.1 is too small to lean, so only the vertical axis counts. Going from -0.7
    // straight to 0.7 must drop Up although the stick was never reported in the middle.
    pads.stick(1, 0.1, -0.7);
    EXPECT_EQ(held_keys(pads), std::vector<Key>{Key::Up}) << "up is negative, as SDL's axes have it";
    pads.stick(1, 0.1, 0.7);
    EXPECT_EQ(held_keys(pads), std::vector<Key>{Key::Down});
}

TEST(PadKeys, PadsHoldTogetherAndOneUnpluggedLetsGoOfItsOwnOnly) {
    plat::PadKeys pads;
    pads.button(1, PadButton::DpadLeft, true);
    pads.button(2, PadButton::DpadLeft, true);
    pads.button(2, PadButton::X, true);
    pads.button(1, PadButton::DpadLeft, false);
    EXPECT_TRUE(pads.holds(Key::Left)) << "the second pad still holds it";
    // Pad 2 still has both DpadLeft and X down, and no release for either will arrive; removing
    // the pad has to clear them.
    pads.remove(2);
    EXPECT_TRUE(held_keys(pads).empty());
    pads.button(3, PadButton::B, true);
    // Takes no pad number: it lets go for every pad at once, here for pad 3, which was not
    // removed.
    pads.release_all();
    EXPECT_TRUE(held_keys(pads).empty());
}

// --- The headless backend reads `pad` lines ---

class HeadlessPad : public ::testing::Test {
protected:
    // Builds the backend with the whole script, so a test must have its text complete before
    // calling this, and must call it before in(), as backend is null until then.
    void start(const std::string& text) {
        plat::HeadlessOptions o;
        o.script = plat::parse_input_script(text, "pad.script");
        backend = plat::make_headless_backend(assets, events, std::move(o));
    }
    plat::Input& in() { return backend->input(); }

    plat::Manifest assets = platform_fixture::load();
    plat::EventLog events;
    // Declared last, so it is destroyed before the assets and the event log it was made with.
    std::unique_ptr<plat::HeadlessBackend> backend;
};

TEST_F(HeadlessPad, AButtonRaisesItsKeysOnTheFramesTheScriptNames) {
    // Each script line starts with the frame it takes effect on. Frame 1 comes before the first
    // line and must show nothing, frame 2 is the press, frame 3 is only a hold, and frame 4 is the
    // release.
    start("2 pad a down\n4 pad a up\n");
    backend->pump(1);
    EXPECT_FALSE(in().held(Key::Up));
    backend->pump(2);
    EXPECT_TRUE(in().pressed(Key::Up));
    EXPECT_TRUE(in().pressed(Key::Enter));
    backend->pump(3);
    EXPECT_TRUE(in().held(Key::Enter));
    EXPECT_FALSE(in().pressed(Key::Enter));
    backend->pump(4);
    EXPECT_TRUE(in().released(Key::Up));
    EXPECT_TRUE(in().released(Key::Enter));
}

TEST_F(HeadlessPad, AKeyHeldOnTheKeyboardOrThePadCountsUntilBothLetGo) {
    // Left is held by the keyboard on frames 2 and 3 and by the pad from 3 to 5, so the key is
    // down without a gap from 2 until its single release on 6. Start goes down and up within frame
    // 8.
    start("2 down left\n3 pad dpad_left down\n4 up left\n6 pad dpad_left up\n"
          "8 pad start down\n8 pad start up\n");
    backend->pump(2);
    EXPECT_TRUE(in().pressed(Key::Left));
    backend->pump(3);
    EXPECT_FALSE(in().pressed(Key::Left)) << "already held: no second press";
    backend->pump(4);
    EXPECT_TRUE(in().held(Key::Left)) << "the pad still holds it";
    backend->pump(5);
    backend->pump(6);
    EXPECT_TRUE(in().released(Key::Left));
    backend->pump(7);
    backend->pump(8);
    EXPECT_TRUE(in().pressed(Key::Back)) << "a press and release in one frame is still seen";
}

TEST_F(HeadlessPad, TheMenuKeysHaveTheirScriptNamesToo) {
    struct Case {
        const char* name;
        Key key;
    };
    const std::vector<Case> cases = {
        {"enter", Key::Enter}, {"space", Key::Space}, {"escape", Key::Escape}, {"f11", Key::F11}, {"back", Key::Back},
    };
    std::string text;
    // Each key gets two frames, one for its press and one for its release: enter has 2 and 3,
    // space 4 and 5, and so on to back with 10 and 11. The loop that checks them must count in the
    // same way as the loop that writes them.
    long frame = 2;
    for (const Case& c : cases) {
        text += std::to_string(frame) + " down " + c.name + "\n" + std::to_string(frame + 1) + " up " + c.name + "\n";
        frame += 2;
    }
    start(text);
    frame = 2;
    for (const Case& c : cases) {
        backend->pump(frame);
        EXPECT_TRUE(in().pressed(c.key)) << c.name;
        backend->pump(frame + 1);
        EXPECT_TRUE(in().released(c.key)) << c.name;
        frame += 2;
    }
}

// --- SDL's game controllers ---

using testing_support::EnvVar;

SDL_Event controller_button(SDL_JoystickID pad, Uint8 button, bool down) {
    // Clearing the event first leaves every field not set here at zero.
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = pad;
    e.cbutton.button = button;
    e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    return e;
}

// SDL reports an axis as a signed 16-bit number. Against a full lean of 32767, a value of 30000 is
// about 0.92 and 2000 about 0.06, one well past the point where the stick leans and the other well
// inside the point where it lets go.
SDL_Event controller_axis(SDL_JoystickID pad, Uint8 axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = pad;
    e.caxis.axis = axis;
    e.caxis.value = value;
    return e;
}

TEST(SdlPads, ControllerButtonsStandForThePadButtonsOfTheTable) {
    struct Case {
        Uint8 sdl;
        std::optional<PadButton> pad;
    };
    // SDL's BACK button stands for Select, which restarts; it does not raise Key::Back, which
    // belongs to B and Start. The guide button has no counterpart and gives an empty optional.
    const std::vector<Case> cases = {
        {SDL_CONTROLLER_BUTTON_A, PadButton::A},
        {SDL_CONTROLLER_BUTTON_B, PadButton::B},
        {SDL_CONTROLLER_BUTTON_X, PadButton::X},
        {SDL_CONTROLLER_BUTTON_START, PadButton::Start},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, PadButton::LB},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, PadButton::RB},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadButton::DpadLeft},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PadButton::DpadRight},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, PadButton::DpadUp},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PadButton::DpadDown},
        {SDL_CONTROLLER_BUTTON_Y, PadButton::Y},
        {SDL_CONTROLLER_BUTTON_BACK, PadButton::Select},
        {SDL_CONTROLLER_BUTTON_GUIDE, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(plat::pad_button_of(c.sdl), c.pad) << "SDL button " << int(c.sdl);
}

class SdlPadWindow : public ::testing::Test {
protected:
    SdlPadWindow() {
        backend = plat::make_sdl_backend(assets, events);
        // Frame 0 is used up here, so the events a test pushes are first seen on frame 1.
        backend->pump(0);
    }
    plat::Input& in() { return backend->input(); }
    // SDL copies the event into its queue, so the local copy may end here and a caller may change
    // its own event and push it again.
    static void push(SDL_Event e) { SDL_PushEvent(&e); }

    // Members are set up before the constructor's body runs, so both drivers are chosen by the
    // time the backend is made.
    EnvVar video_driver{"SDL_VIDEODRIVER", "dummy"};
    EnvVar audio_driver{"SDL_AUDIODRIVER", "dummy"};
    plat::Manifest assets = platform_fixture::load();
    plat::EventLog events;
    std::unique_ptr<plat::Backend> backend;
};

TEST_F(SdlPadWindow, PadButtonsAndTheStickReachTheGameBesideTheKeyboard) {
    // Pad 4 is never announced as plugged in; the number carried by its events is enough to have
    // them counted.
    push(controller_button(4, SDL_CONTROLLER_BUTTON_A, true));
    backend->pump(1);
    EXPECT_TRUE(in().pressed(Key::Up));
    EXPECT_TRUE(in().pressed(Key::Enter));
    push(controller_button(4, SDL_CONTROLLER_BUTTON_A, false));
    backend->pump(2);
    EXPECT_TRUE(in().released(Key::Enter));

    // The keyboard's right arrow and the stick hold one key.
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_RIGHT;
    push(key);
    // Pushed in the same frame as the arrow key, so both sources take hold of Right together and
    // it still counts as one press.
    push(controller_axis(4, SDL_CONTROLLER_AXIS_LEFTX, 30000));
    backend->pump(3);
    EXPECT_TRUE(in().pressed(Key::Right));
    key.type = SDL_KEYUP;
    push(key);
    backend->pump(4);
    EXPECT_TRUE(in().held(Key::Right)) << "the stick still leans right";
    push(controller_axis(4, SDL_CONTROLLER_AXIS_LEFTX, 2000));
    backend->pump(5);
    EXPECT_TRUE(in().released(Key::Right));

    // A pad pulled out while a button is down lets go of it.
    push(controller_button(4, SDL_CONTROLLER_BUTTON_START, true));
    backend->pump(6);
    EXPECT_TRUE(in().pressed(Key::Back));
    SDL_Event gone{};
    gone.type = SDL_CONTROLLERDEVICEREMOVED;
    // For a removal SDL puts the pad's instance number here, the same one its button events carry.
    // The Start button was never released, so only the removal can free Back.
    gone.cdevice.which = 4;
    push(gone);
    backend->pump(7);
    EXPECT_TRUE(in().released(Key::Back));
}

TEST_F(SdlPadWindow, LosingTheWindowsFocusLetsGoOfThePads) {
    push(controller_button(2, SDL_CONTROLLER_BUTTON_DPAD_LEFT, true));
    backend->pump(1);
    // Stops the test if the press never arrived, since the last check would then pass without
    // showing anything.
    ASSERT_TRUE(in().held(Key::Left));
    // No button release is sent: the loss of focus alone must clear the pad.
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    push(focus);
    backend->pump(2);
    EXPECT_FALSE(in().held(Key::Left));
}

// A pad that SDL itself plugs in and out: a virtual controller, as a real one would arrive.
TEST(SdlPads, APadPluggedInWhileRunningIsOpenedReadAndForgottenWhenPulledOut) {
    EnvVar video_driver{"SDL_VIDEODRIVER", "dummy"};
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
    {
        plat::SdlGamepads pads;
        auto drain = [&] {
            SDL_Event e;
            while (SDL_PollEvent(&e)) pads.handle(e);
        };
        drain();
        // Real controllers may be plugged into the machine, so the counts are compared with this
        // start and not with zero.
        const int before = pads.connected();
        // Asking for SDL's full count of axes and buttons lets the SDL_CONTROLLER constants serve
        // directly as indexes on the virtual pad. A negative result means it could not be made,
        // and the test is skipped.
        const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                     SDL_CONTROLLER_BUTTON_MAX, 0);
        if (device < 0) {
            SDL_Quit();
            GTEST_SKIP() << "this SDL has no virtual pads: " << SDL_GetError();
        }
        drain();
        EXPECT_EQ(pads.connected(), before + 1);
        // SDL finds a joystick by instance number only while it is open, and the test never opens
        // it, so a result here shows that handle() did.
        SDL_Joystick* stick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
        ASSERT_NE(stick, nullptr) << "the game opened it";
        SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_B, 1);
        // Setting a virtual button only stores its state; this update is what turns the change
        // into an event for drain() to pass on.
        SDL_JoystickUpdate();
        drain();
        EXPECT_TRUE(pads.keys().holds(Key::Back));
        // B is still down at this point, so the key must be let go by the unplugging.
        SDL_JoystickDetachVirtual(device);
        drain();
        EXPECT_EQ(pads.connected(), before);
        EXPECT_FALSE(pads.keys().holds(Key::Back)) << "an unplugged pad holds nothing";
    }
    SDL_Quit();
}

} // namespace
