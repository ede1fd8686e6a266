/*
 * Drives the input state one frame at a time and checks which keys and pointer edges the game
 * would see. The key tests go through a helper that keeps the order a frame needs: begin the
 * frame, feed raw keys, set the touches, then derive. Held, pressed and released are asked only
 * after that last step. Keyboard and touch feed the same keys, so several tests mix them or carry
 * state from one frame into the next. The pointer tests make the calls by hand, and the name tests
 * check the mapping between keys and their text.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/platform.hpp"
#include "platform/print_key.hpp"

using plat::Input;
using plat::Key;

namespace {

// One frame as a backend runs it: raw keys, touches, then derive.
struct Frame {
    // A list rather than a map, so one frame can hold several changes of the same key in order,
    // such as down and then up.
    std::vector<std::pair<Key, bool>> keys;
    // All fingers on the screen during this frame, not just new ones. Leaving one out means it was
    // lifted.
    std::vector<std::pair<double, double>> touches;
};

// Raw key changes carry over, so a frame without keys keeps a key down. Touches are replaced on
// every call, so an empty list lifts all fingers.
void run(Input& in, const Frame& f) {
    in.begin_frame();
    for (auto [k, down] : f.keys) in.set_raw_key(k, down);
    in.set_touches(f.touches);
    in.derive();
}

// The four on-screen keys along the bottom of the screen, as the touch controls register them.
void add_touch_controls(Input& in) {
    // The numbers are x, y, width and height. Left covers x from 0 up to 87 and Right starts at
    // 88, which leaves a gap one unit wide; all four run from y 170 up to 270.
    in.add_virtual_key({0, 170, 87, 100}, Key::Left);
    in.add_virtual_key({88, 170, 100, 100}, Key::Right);
    in.add_virtual_key({280, 170, 111, 100}, Key::L);
    in.add_virtual_key({392, 170, 111, 100}, Key::Up);
}

// Keys come out in enum order, so expected lists must be written in that order too.
std::vector<Key> held_keys(const Input& in) {
    std::vector<Key> keys;
    for (int i = 0; i < plat::kKeyCount; ++i) {
        if (in.held(static_cast<Key>(i))) keys.push_back(static_cast<Key>(i));
    }
    return keys;
}

} // namespace

TEST(KeyNames, EveryKeyRoundTripsThroughItsName) {
    for (int i = 0; i < plat::kKeyCount; ++i) {
        const Key k = static_cast<Key>(i);
        const auto back = plat::key_from_name(plat::key_name(k));
        // Stops here for a key whose name is not recognised, because the next line reads the
        // optional.
        ASSERT_TRUE(back.has_value()) << plat::key_name(k);
        EXPECT_EQ(*back, k) << plat::key_name(k);
    }
}

TEST(KeyNames, ScriptSpellingsAndUnknownNames) {
    EXPECT_EQ(plat::key_from_name("left"), Key::Left);
    EXPECT_EQ(plat::key_from_name("L"), Key::L);
    // Single letters are accepted in either case.
    EXPECT_EQ(plat::key_from_name("l"), Key::L);
    EXPECT_EQ(plat::key_from_name("1"), Key::Digit1);
    EXPECT_EQ(plat::key_from_name("back"), Key::Back);
    EXPECT_EQ(plat::key_from_name("F11"), Key::F11);
    EXPECT_EQ(plat::key_from_name("escape"), Key::Escape);
    // Near misses matter most: a name cut short, one with a letter too many, a digit that has no
    // key, and "Count", which must not pass for a key.
    for (const char* bad : {"", "5", "jump", "lef", "leftt", "Count"}) {
        EXPECT_EQ(plat::key_from_name(bad), std::nullopt) << bad;
    }
}

TEST(InputEdges, HoldPressAndReleaseFollowTheRawKeyAcrossFrames) {
    Input in;
    run(in, {{{Key::Right, true}}, {}});
    EXPECT_TRUE(in.held(Key::Right));
    EXPECT_TRUE(in.pressed(Key::Right));
    EXPECT_FALSE(in.released(Key::Right));

    run(in, {});
    EXPECT_TRUE(in.held(Key::Right));
    EXPECT_FALSE(in.pressed(Key::Right)) << "pressed lasts one frame only";

    run(in, {{{Key::Right, false}}, {}});
    EXPECT_FALSE(in.held(Key::Right));
    EXPECT_TRUE(in.released(Key::Right));

    run(in, {});
    EXPECT_FALSE(in.released(Key::Right)) << "released lasts one frame only";
    EXPECT_FALSE(in.held(Key::Left)) << "other keys untouched";
}

// The release is held back by one frame. Without that, a quick tap would end before the game ever
// saw the key held.
TEST(InputEdges, ATapBetweenTwoFramesIsPressedThenReleased) {
    Input in;
    run(in, {{{Key::Up, true}, {Key::Up, false}}, {}});
    EXPECT_TRUE(in.pressed(Key::Up));
    EXPECT_TRUE(in.held(Key::Up));
    EXPECT_FALSE(in.released(Key::Up));

    run(in, {});
    EXPECT_FALSE(in.held(Key::Up));
    EXPECT_FALSE(in.pressed(Key::Up));
    EXPECT_TRUE(in.released(Key::Up));

    run(in, {});
    EXPECT_FALSE(in.released(Key::Up));
}

TEST(InputEdges, LettingGoAndPressingAgainWithinAFrameKeepsTheKeyHeld) {
    Input in;
    run(in, {{{Key::L, true}}, {}});
    // The key is down at the end of both frames, so there is no edge to report, although it was up
    // for a moment in between.
    run(in, {{{Key::L, false}, {Key::L, true}}, {}});
    EXPECT_TRUE(in.held(Key::L));
    EXPECT_FALSE(in.pressed(Key::L));
    EXPECT_FALSE(in.released(Key::L));
}

TEST(VirtualKeys, TouchesRaiseTheKeyOfTheRectangleTheyLieIn) {
    struct Case {
        const char* name;
        double x, y;
        std::vector<Key> held;
    };
    // The left and top edges belong to a rectangle, the right and bottom edges do not. Left ends
    // at 0 + 87, so 86.9 hits and 87 misses; the jump key ends at 392 + 111 = 503, so 502 still
    // hits.
    const std::vector<Case> cases = {
        {"left key's top left corner", 0, 170, {Key::Left}},
        {"left key's last unit", 86.9, 269.9, {Key::Left}},
        {"the gap between left and right", 87, 200, {}},
        {"gap, upper edge", 87.5, 170, {}},
        {"right key's left edge", 88, 170, {Key::Right}},
        {"right key's right edge is outside", 188, 200, {}},
        {"between right and climb", 230, 220, {}},
        {"climb key", 280, 250, {Key::L}},
        {"gap between climb and jump", 391, 250, {}},
        {"jump key, bottom row near the right edge", 470, 250, {Key::Up}},
        {"jump key reaches past the overlay", 502, 200, {Key::Up}},
        {"above the bottom row", 100, 169.99, {}},
        {"below the overlay", 100, 270, {}},
    };
    for (const Case& c : cases) {
        // A new Input for each case keeps a key held in one from showing up in the next.
        Input in;
        add_touch_controls(in);
        run(in, {{}, {{c.x, c.y}}});
        EXPECT_EQ(held_keys(in), c.held) << c.name << " at (" << c.x << ", " << c.y << ")";
    }
}

TEST(VirtualKeys, ATouchPressesOnTheFrameItBeginsAndReleasesWhenItEnds) {
    Input in;
    add_touch_controls(in);
    run(in, {{}, {{470, 250}}});
    EXPECT_TRUE(in.pressed(Key::Up));
    // The same touch has to be passed again, or it would count as lifted.
    run(in, {{}, {{470, 250}}});
    EXPECT_TRUE(in.held(Key::Up));
    EXPECT_FALSE(in.pressed(Key::Up));
    run(in, {{}, {}});
    EXPECT_TRUE(in.released(Key::Up));
}

TEST(VirtualKeys, SlidingAFingerFromOneKeyToAnotherMovesTheHold) {
    Input in;
    add_touch_controls(in);
    run(in, {{}, {{40, 200}}});
    // x moves from 40, inside Left, to 120, inside Right, so both edges fall in this one frame.
    run(in, {{}, {{120, 200}}});
    EXPECT_TRUE(in.released(Key::Left));
    EXPECT_TRUE(in.pressed(Key::Right));
}

TEST(VirtualKeys, TwoFingersHoldTwoKeysAndTheKeyboardStillCounts) {
    Input in;
    add_touch_controls(in);
    run(in, {{{Key::Right, true}}, {{40, 200}, {470, 200}}});
    // Right comes from the keyboard and the other two from touches; a key is held if either source
    // holds it.
    EXPECT_EQ(held_keys(in), (std::vector<Key>{Key::Left, Key::Right, Key::Up}));

    // The keyboard's Right is still down, so dropping the touches does not release it.
    run(in, {{}, {}});
    EXPECT_TRUE(in.held(Key::Right));
    EXPECT_TRUE(in.released(Key::Left));
    EXPECT_TRUE(in.released(Key::Up));
}

TEST(VirtualKeys, RegisteringTheSameKeysAgainIsHarmless) {
    Input in;
    add_touch_controls(in);
    add_touch_controls(in); // a second room made the controls again
    // Rectangles are not merged, so 4 + 4 are listed. Two that overlap must still act as one key:
    // one press, and a full release when the finger lifts.
    EXPECT_EQ(in.virtual_keys().size(), 8u);
    run(in, {{}, {{470, 250}}});
    EXPECT_TRUE(in.pressed(Key::Up));
    run(in, {{}, {}});
    EXPECT_TRUE(in.released(Key::Up));
    EXPECT_FALSE(in.held(Key::Up));
}

TEST(Pointer, DownAndUpAreEdgesOfOneFrame) {
    Input in;
    in.begin_frame();
    in.set_pointer(100, 50);
    in.pointer_button(true);
    in.derive();
    EXPECT_TRUE(in.pointer_went_down());
    EXPECT_FALSE(in.pointer_went_up());
    EXPECT_TRUE(in.pointer_held());
    EXPECT_DOUBLE_EQ(in.pointer_x(), 100);
    EXPECT_DOUBLE_EQ(in.pointer_y(), 50);

    in.begin_frame();
    // A backend may report the button's state on every frame; an edge needs a change from the
    // state before.
    in.pointer_button(true); // still down: no new edge
    in.derive();
    EXPECT_FALSE(in.pointer_went_down());
    EXPECT_TRUE(in.pointer_held());

    in.begin_frame();
    in.pointer_button(false);
    in.derive();
    EXPECT_TRUE(in.pointer_went_up());
    EXPECT_FALSE(in.pointer_held());

    // No button call at all in this frame, so the release edge has to be cleared by the start of
    // the frame itself.
    in.begin_frame();
    in.derive();
    EXPECT_FALSE(in.pointer_went_up());
}

// Unlike a key tap, a click within one frame is not stretched: both edges show in the same frame,
// the button does not count as held, and nothing is left over for the next frame.
TEST(Pointer, APressAndReleaseWithinOneFrameReportBoth) {
    Input in;
    in.begin_frame();
    in.set_pointer(240, 135);
    in.pointer_button(true);
    in.pointer_button(false);
    in.derive();
    EXPECT_TRUE(in.pointer_went_down());
    EXPECT_TRUE(in.pointer_went_up());
    EXPECT_FALSE(in.pointer_held());

    in.begin_frame();
    in.derive();
    EXPECT_FALSE(in.pointer_went_down());
    EXPECT_FALSE(in.pointer_went_up());
}
