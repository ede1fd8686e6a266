// The press-and-release rule of every screen button, and the two black fades.
#include <gtest/gtest.h>

#include "engine/real.hpp"
#include "engine/world.hpp"
#include "shell/register.hpp"
#include "shell/black_effect.hpp"
#include "shell/globals.hpp"
#include "shell/gui_button.hpp"
#include "support/null_services.hpp"

namespace {

// Outlives each fixture, so SetUp must put it back to zero.
int g_acted = 0;

// A level tile's rectangle: 137 by 77 around (88, 54).
struct TTile : shell::ScreenButton {
    // The tests create the tile at (0, 0), so its rectangle comes from these numbers alone.
    void on_create() override { button.setup(88, 54, 137, 77); }
    void act() override { ++g_acted; }
};

struct Pointer {
    enum Kind { Move, Press, Release, PressRelease } kind;
    double x, y;
};

class ScreenButtonTest : public ::testing::Test {
protected:
    // The table test calls this again for each case. The machine and globals are not rebuilt, so
    // input state and played sounds carry over.
    void SetUp() override {
        world.reset(); // the test may set up again: a fresh world over fresh kinds
        kinds = eng::KindRegistry{};
        shell::register_kinds(kinds);
        kinds.add<TTile>("t_tile");
        machine.add_sprite("sp_black_effect", 240, 135);
        click = machine.add_sound("snd_button_pressed");
        std::vector<eng::RoomDef> rooms(2);
        rooms[0].name = "menu";
        rooms[1].name = "rm_level_select_screen_1";
        world = std::make_unique<eng::World>(machine.services(), rooms, kinds);
        world->set_user(&globals);
        world->start(0);
        g_acted = 0;
    }

    // One frame with the pointer doing `p`.
    void frame(const Pointer& p) {
        plat::Input& in = machine.input;
        in.begin_frame();
        in.set_pointer(p.x, p.y);
        // A PressRelease goes through both lines before derive(), so one step sees the whole tap.
        // A Move goes through neither, so after a Press it is a drag.
        if (p.kind == Pointer::Press || p.kind == Pointer::PressRelease) in.pointer_button(true);
        if (p.kind == Pointer::Release || p.kind == Pointer::PressRelease) in.pointer_button(false);
        in.derive();
        world->step();
    }

    // Members are destroyed in reverse order, so the world goes first, while the kinds, globals
    // and machine it was given still exist.
    testing_support::NullMachine machine;
    shell::Globals globals;
    eng::KindRegistry kinds; // outlives the world that reads it
    std::unique_ptr<eng::World> world;
    int click = -1;
};

TEST_F(ScreenButtonTest, EdgesAreWorkedOutOnceFromCentreAndSize) {
    shell::GuiButton b;
    b.setup(88, 54, 137, 77);
    // Both edges belong to the button: 137 wide leaves 68 units on each side of 88, giving 20 and
    // 156, and 77 tall leaves 38 on each side of 54, giving 16 and 92.
    EXPECT_EQ(b.button_left, 20);
    EXPECT_EQ(b.button_right, 156);
    EXPECT_EQ(b.button_top, 16);
    EXPECT_EQ(b.button_bottom, 92);
    b.setup(55, 10, 110, 20); // an even size reaches one unit further left
    EXPECT_EQ(b.button_left, 0);
    EXPECT_EQ(b.button_right, 109);
}

TEST_F(ScreenButtonTest, ActsOnlyOnAPressAndReleaseInsideWithoutLeaving) {
    struct Case {
        const char* name;
        std::vector<Pointer> frames;
        int acts;
    };
    // The far corner (156, 92) still counts as inside. Moving to x 157 disarms the button, so
    // coming back to 156 for the release does nothing. Each case ends with the button up, because
    // the next one inherits the same input.
    const std::vector<Case> cases = {
        {"release on the far corner", {{Pointer::Press, 40, 40}, {Pointer::Release, 156, 92}}, 1},
        {"one unit right of the corner", {{Pointer::Press, 40, 40}, {Pointer::Move, 157, 92}, {Pointer::Release, 156, 92}}, 0},
        {"one unit below the corner", {{Pointer::Press, 40, 40}, {Pointer::Release, 156, 93}}, 0},
        {"pressed outside, slid in", {{Pointer::Press, 300, 200}, {Pointer::Move, 50, 50}, {Pointer::Release, 50, 50}}, 0},
        {"slid out and back", {{Pointer::Press, 50, 50}, {Pointer::Move, 250, 50}, {Pointer::Move, 50, 50}, {Pointer::Release, 50, 50}}, 0},
        {"press and release in one frame", {{Pointer::PressRelease, 50, 50}}, 0},
        {"press and release in one frame, then a release", {{Pointer::PressRelease, 50, 50}, {Pointer::Release, 50, 50}}, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        world->create(kinds.id_of<TTile>(), 0, 0);
        for (const Pointer& p : c.frames) frame(p);
        EXPECT_EQ(g_acted, c.acts) << c.name;
    }
}

TEST_F(ScreenButtonTest, TheClickNeverOverlapsItselfAndTheButtonStaysArmed) {
    world->create(kinds.id_of<TTile>(), 0, 0);
    frame({Pointer::Press, 50, 50});
    frame({Pointer::Release, 50, 50});
    frame({Pointer::Press, 50, 50});
    frame({Pointer::Release, 50, 50}); // the click from the first release still plays
    // Both releases act, but SilentAudio reports a sound as playing until stop_all(), so the
    // second click finds the first still going and is skipped.
    EXPECT_EQ(g_acted, 2);
    EXPECT_EQ(std::count(machine.audio.played.begin(), machine.audio.played.end(), click), 1);
    auto* tile = world->first<TTile>();
    EXPECT_EQ(tile->button.button_pressed, 1) << "the action does not disarm the button";
    // x 400 is past the right edge at 156; one frame outside disarms the button, with nothing held
    // down.
    frame({Pointer::Move, 400, 250});
    EXPECT_EQ(tile->button.button_pressed, 0);
}

TEST_F(ScreenButtonTest, NoClickWithTheSoundOff) {
    world->create(kinds.id_of<TTile>(), 0, 0);
    globals.sound = 0;
    frame({Pointer::Press, 50, 50});
    frame({Pointer::Release, 50, 50});
    EXPECT_EQ(g_acted, 1);
    EXPECT_TRUE(machine.audio.played.empty());
}

TEST_F(ScreenButtonTest, FadeToBlackCoversInTwentyFramesAndChangesRoomAtTheEndOfTheNext) {
    world->create(kinds.id_of<shell::obj_black_effect>(), 0, 0);
    auto* fade = world->first<shell::obj_black_effect>();
    frame({Pointer::Move, 0, 0});
    EXPECT_TRUE(eng::req(fade->image_alpha, 0.05));
    for (int i = 2; i <= 20; ++i) frame({Pointer::Move, 0, 0});
    // 0.05 has no exact binary form, so twenty steps may not sum to exactly 1; the check goes
    // through eng::req instead of EXPECT_EQ.
    EXPECT_TRUE(eng::req(fade->image_alpha, 1));
    EXPECT_EQ(world->room().name, "menu");
    // This is the 21st frame. The fade pointer is not read after it, since the change of room may
    // have destroyed its object.
    frame({Pointer::Move, 0, 0});
    EXPECT_EQ(world->room().name, "rm_level_select_screen_1");
}

TEST_F(ScreenButtonTest, FadeInClearsInFiftyFramesAndIsNeverDoubled) {
    shell::start_fade_in(*world);
    shell::start_fade_in(*world);
    EXPECT_EQ(world->count(kinds.id_of<shell::obj_black_effect_out>()), 1);
    // After 49 frames the fade must still exist; the 50th removes it.
    for (int i = 1; i < 50; ++i) frame({Pointer::Move, 0, 0});
    ASSERT_TRUE(world->exists<shell::obj_black_effect_out>());
    frame({Pointer::Move, 0, 0});
    EXPECT_FALSE(world->exists<shell::obj_black_effect_out>());
}

} // namespace
