// The four on-screen keys and the climb key's image that shows near ladders.
#include "box/box_fixture.hpp"
#include "engine/real.hpp"

namespace box_tests {
namespace {

using plat::Key;

// Drives the on-screen keys by placing fingers on the screen, running one frame at a time, then
// reading back which keys the input holds and what the video drew. Touch positions go in before
// the frame runs, so the button object and the box both act on them in that same frame. The later
// tests add a box, floor and ladder, to follow a touch through to movement and to watch the climb
// image fade.
class TouchKeys : public BoxTest {
protected:
    // One frame with a finger at each of `touches` and no keyboard.
    void touch(std::vector<std::pair<double, double>> touches) {
        machine.input.set_touches(std::move(touches));
        frame();
    }
    double climb_image_alpha() const {
        auto drawn = video.of(machine.assets.sprite("sp_ladder_button"));
        // Alpha 0 is a real result, since the hidden image is still drawn, so -1 stands for "not
        // drawn at all".
        return drawn.empty() ? -1 : drawn.back().alpha;
    }
};

TEST_F(TouchKeys, EachRectangleRaisesItsKeyAndTheGapsRaiseNone) {
    start({placed("obj_virtual_buttons", 0, 0)});
    struct Case {
        double x, y;
        std::vector<Key> raised;
    };
    // Edges are inclusive: x 86 still raises Left, 87 raises nothing and 88 raises Right. The
    // points at y 169 and 170 pin the top edge the same way.
    const std::vector<Case> cases = {
        {0, 170, {Key::Left}},     {86, 269, {Key::Left}},   {87, 200, {}},          {88, 200, {Key::Right}},
        {187, 200, {Key::Right}},  {188, 200, {}},           {279, 200, {}},         {280, 200, {Key::L}},
        {390, 200, {Key::L}},      {391, 200, {}},           {392, 200, {Key::Up}},  {470, 260, {Key::Up}},
        {479, 269, {Key::Up}},     {470, 169, {}},           {50, 100, {}},
    };
    for (const Case& c : cases) {
        touch({{c.x, c.y}});
        // Down is in no case's list, so this also checks that no touch raises it.
        for (Key k : {Key::Left, Key::Right, Key::Up, Key::Down, Key::L}) {
            bool want = std::find(c.raised.begin(), c.raised.end(), k) != c.raised.end();
            EXPECT_EQ(machine.input.held(k), want) << "touch at " << c.x << "," << c.y << " key " << plat::key_name(k);
        }
        // Lifts the finger so that no key stays held into the next case.
        touch({});
    }
}

TEST_F(TouchKeys, ATouchPressesOnItsFirstFrameAndHoldsAfter) {
    start({placed("obj_virtual_buttons", 0, 0)});
    touch({{450, 250}});
    EXPECT_TRUE(machine.input.pressed(Key::Up));
    touch({{450, 250}});
    EXPECT_FALSE(machine.input.pressed(Key::Up));
    EXPECT_TRUE(machine.input.held(Key::Up));
}

TEST_F(TouchKeys, KeysRegisterInOrderAndAreNotStackedByARestart) {
    start({placed("obj_virtual_buttons", 0, 0)});
    const auto* b = world->first<box::obj_virtual_buttons>();
    const auto& keys = machine.input.virtual_keys();
    // Must stop here on a wrong count, because the lookups below index into this list.
    ASSERT_EQ(keys.size(), 4u);
    EXPECT_EQ(keys.at(b->v_key_left).key, Key::Left);
    EXPECT_EQ(keys.at(b->v_key_right).key, Key::Right);
    EXPECT_EQ(keys.at(b->v_key_climb).key, Key::L);
    EXPECT_EQ(keys.at(b->v_key_jump).key, Key::Up);
    world->restart_room();
    frame();
    // Keys left over from before the restart would make this 8.
    EXPECT_EQ(machine.input.virtual_keys().size(), 4u);
}

TEST_F(TouchKeys, TheImagesSitAlongTheBottomAtSixTenths) {
    start({placed("obj_virtual_buttons", 0, 0)});
    frame();
    struct Case {
        const char* sprite;
        double x, y, alpha;
    };
    // With no ladder in the room the climb image is still drawn once, at alpha 0.
    for (const Case& c : {Case{"sp_control_left", 16, 192, 0.6}, Case{"sp_control_right", 96, 192, 0.6},
                          Case{"sp_control_jump", 400, 192, 0.6}, Case{"sp_ladder_button", 320, 192, 0}}) {
        auto drawn = video.of(machine.assets.sprite(c.sprite));
        ASSERT_EQ(drawn.size(), 1u) << c.sprite;
        EXPECT_DOUBLE_EQ(drawn[0].x, c.x) << c.sprite;
        EXPECT_DOUBLE_EQ(drawn[0].y, c.y) << c.sprite;
        EXPECT_DOUBLE_EQ(drawn[0].alpha, c.alpha) << c.sprite;
    }
}

TEST_F(TouchKeys, TheClimbImageFadesInOnlyWhileALadderIsNear) {
    start({placed("obj_box", 100, kStanding), placed("obj_ladder", 92, kFloor - 64, 1, 4),
           placed("obj_ground_collision", 0, kFloor, 30, 1), placed("obj_virtual_buttons", 0, 0)});
    auto* buttons = world->first<box::obj_virtual_buttons>();
    // Alpha rises 0.05 a frame, so 12 frames give 0.6, where the drawn value stops while alpha
    // itself runs on to 1 at frame 20.
    frames(12);
    EXPECT_NEAR(climb_image_alpha(), 0.6, 1e-9) << "full in 12 frames";
    frames(8);
    EXPECT_TRUE(eng::req(buttons->alpha, 1));
    frames(5);
    EXPECT_TRUE(eng::req(buttons->alpha, 1)) << "never past 1";
    EXPECT_NEAR(climb_image_alpha(), 0.6, 1e-9);

    // Walk away: the image holds at 0.6 for eight frames while alpha runs down from 1.
    the_box()->x = 300;
    // Eight steps down bring alpha from 1 to 0.6, still at the drawn cap; the ninth gives 0.55,
    // the first visible drop.
    frames(8);
    EXPECT_NEAR(climb_image_alpha(), 0.6, 1e-9);
    frame();
    EXPECT_LT(climb_image_alpha(), 0.6);
    // More frames than the remaining 0.55 needs. Alpha must stop at 0, or the five frames of rise
    // below could not reach 0.25.
    frames(20);
    EXPECT_NEAR(climb_image_alpha(), 0, 1e-9);

    // Back at the ladder for a while, then every ladder is switched off (far from the view):
    // the image holds where it was.
    the_box()->x = 100;
    frames(5);
    EXPECT_NEAR(buttons->alpha, 0.25, 1e-9);
    world->deactivate_kind(kinds.id_of<terrain::obj_ladder>());
    // Ten frames of fading either way would show clearly: up to 0.75, or down to 0.
    frames(10);
    EXPECT_NEAR(buttons->alpha, 0.25, 1e-9);
}

TEST_F(TouchKeys, TheClimbKeyClimbsEvenWhileItsImageIsHidden) {
    start({placed("obj_box", 100, kStanding), placed("obj_ladder", 92, kFloor - 64, 1, 4),
           placed("obj_ground_collision", 0, kFloor, 30, 1), placed("obj_virtual_buttons", 0, 0)});
    // x 300 lies in the climb key's rectangle, 280 to 390. The rise of 7.5 over five frames
    // averages 1.5 a frame.
    for (int f = 0; f < 5; ++f) touch({{300, 200}});
    EXPECT_EQ(the_box()->ladder, 1);
    EXPECT_NEAR(the_box()->y, kStanding - 7.5, 1e-9);
}

TEST_F(TouchKeys, LeftAndRightTouchedTogetherGoNowhere) {
    start({placed("obj_box", 100, kStanding), placed("obj_ground_collision", 0, kFloor, 30, 1),
           placed("obj_virtual_buttons", 0, 0)});
    // One finger in each rectangle, so both keys are held at once and the box must stay at its
    // starting x.
    for (int f = 0; f < 5; ++f) touch({{40, 220}, {120, 220}});
    EXPECT_DOUBLE_EQ(the_box()->x, 100);
}

} // namespace
} // namespace box_tests
