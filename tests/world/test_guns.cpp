// The ground gun and the two senders: when they fire, where their bullets start and how they
// fly, fade in, spin, pass through ground, and leave by the room's edge or a receiver.
#include <set>

#include "engine/real.hpp"
#include "world/guns.hpp"
#include "world/test_pieces_fixture.hpp"

namespace pieces_tests {
namespace {

class Guns : public PiecesTest {
protected:
    // The frames (counted from the room's start) in which a new bullet of the kind appeared.
    std::vector<long> shots(const std::string& bullet, int frames_to_run) {
        std::vector<long> out;
        std::set<std::uint64_t> known; // by creation number: a gone bullet's storage is reused
        for (int i = 1; i <= frames_to_run; ++i) {
            frame();
            for (eng::Instance* b : all(bullet))
                if (known.insert(b->serial()).second) out.push_back(i);
        }
        return out;
    }
};

TEST_F(Guns, EachLauncherFiresItsBurstThenRests) {
    struct Case {
        const char* launcher;
        const char* bullet;
        int fps;
        std::vector<long> frames;
    };
    const std::vector<Case> cases = {
        // Half a second, then a third of a second apart; two and a third seconds of rest.
        {"obj_ground_gun_shoots_up", "obj_ground_gun_bullet", 60, {30, 50, 70, 210, 230, 250, 390}},
        {"obj_sender", "obj_sender_reciever_bullet", 60, {30, 50, 70, 90, 110, 250, 270, 290, 310, 330}},
        {"obj_sender_up_to_down", "obj_sender_reciever_bullet_up_to_down", 60, {30, 50, 70, 90, 110, 250}},
        // The pace follows the room's frame rate.
        {"obj_ground_gun_shoots_up", "obj_ground_gun_bullet", 30, {15, 25, 35, 105, 115, 125, 195}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.launcher) + " at " + std::to_string(c.fps));
        fps = c.fps;
        start({placed(c.launcher, 300, 300)}, "level_1", 4000, 4000);
        std::vector<long> got = shots(c.bullet, static_cast<int>(c.frames.back()));
        EXPECT_EQ(got, c.frames);
    }
}

TEST_F(Guns, BulletsStartAtTheMuzzleAndFlyStraight) {
    struct Case {
        const char* launcher;
        const char* bullet;
        double dx, dy;   // muzzle from the launcher's position
        double vx, vy;   // a frame
        double turn;     // a frame
    };
    for (const Case& c : {Case{"obj_ground_gun_shoots_up", "obj_ground_gun_bullet", 8, 0, 0, -1, 0},
                          Case{"obj_sender", "obj_sender_reciever_bullet", 15, 8, 1, 0, -5},
                          Case{"obj_sender_up_to_down", "obj_sender_reciever_bullet_up_to_down", 8, 8, 0, 1, -5}}) {
        SCOPED_TRACE(c.launcher);
        start({placed(c.launcher, 300, 300)});
        frames(30);
        eng::Instance* b = first(c.bullet);
        ASSERT_NE(b, nullptr);
        EXPECT_DOUBLE_EQ(b->xstart, 300 + c.dx);
        EXPECT_DOUBLE_EQ(b->ystart, 300 + c.dy);
        frames(12);
        EXPECT_NEAR(b->x, b->xstart + 13 * c.vx, 1e-9);
        EXPECT_NEAR(b->y, b->ystart + 13 * c.vy, 1e-9);
        EXPECT_NEAR(b->image_angle, 13 * c.turn, 1e-9);
        EXPECT_EQ(b->image_index, 0) << "its animation stands on the first image";
    }
}

TEST_F(Guns, ABulletFadesInOverTenFramesAndHurtsFromTheFirst) {
    start({placed("obj_ground_collision", 0, kFloor, 40, 1), placed("obj_box", 100, kStanding)});
    auto* b = world->create<world::obj_ground_gun_bullet>(300, 100);
    EXPECT_EQ(b->image_alpha, 0);
    for (int i = 1; i <= 12; ++i) {
        frame();
        EXPECT_NEAR(b->image_alpha, std::min(1.0, 0.1 * i), 1e-9) << "frame " << i;
    }
    for (const char* bullet : {"obj_ground_gun_bullet", "obj_sender_reciever_bullet", "obj_sender_reciever_bullet_up_to_down"}) {
        SCOPED_TRACE(bullet);
        start({placed("obj_ground_collision", 0, kFloor, 40, 1), placed("obj_box", 100, kStanding), placed(bullet, 94, 186)});
        frame();
        EXPECT_LT(first(bullet)->image_alpha, 0.2);
        EXPECT_EQ(globals.life, 0);
    }
}

TEST_F(Guns, BulletsFlyThroughGround) {
    // A gun under a thick slab of ground: its bullet comes out the top unhindered.
    start({placed("obj_ground_gun_shoots_up", 300, 300), placed("obj_ground_collision", 280, 200, 4, 4)});
    frames(30);
    eng::Instance* b = first("obj_ground_gun_bullet");
    ASSERT_NE(b, nullptr);
    frames(150);
    EXPECT_NEAR(b->y, b->ystart - 151, 1e-9);
}

TEST_F(Guns, BulletsLeaveAtTheRoomsEdgeOrAtTheirReceiver) {
    // The ground gun's bullet rises out of the room; the sender's line passes a receiver of the
    // other kind and ends at its own; the downward sender has no receiver and shoots out of the
    // bottom.
    start({placed("obj_ground_gun_shoots_up", 100, 40), placed("obj_sender", 200, 100),
           placed("obj_reciever_up_to_down", 236, 100), placed("obj_reciever", 260, 100),
           placed("obj_sender_up_to_down", 400, 300)},
          "level_1", 640, 400);
    frames(30);
    eng::Instance* up = first("obj_ground_gun_bullet");
    eng::Instance* across = first("obj_sender_reciever_bullet");
    eng::Instance* down = first("obj_sender_reciever_bullet_up_to_down");
    ASSERT_TRUE(up && across && down);
    const eng::InstanceRef up_ref = up->ref(), across_ref = across->ref(), down_ref = down->ref();
    // The round bullet (8 across either way from x 215, a unit a frame) first meets its
    // receiver at 260 once its middle is past 252.
    frames(36);
    EXPECT_NE(world->get(across_ref), nullptr) << "the other line's receiver does not take it";
    frame();
    EXPECT_EQ(world->get(across_ref), nullptr) << "taken by its receiver";
    // From y 40 the gun's bullet is wholly above the room after 56 units.
    frames(17);
    EXPECT_NE(world->get(up_ref), nullptr);
    frame();
    EXPECT_EQ(world->get(up_ref), nullptr) << "gone once wholly above the room";
    // From y 308 the downward bullet is wholly below the room's 400 after 100 units.
    frames(43);
    EXPECT_NE(world->get(down_ref), nullptr) << "no receiver: it flies on";
    frame();
    EXPECT_EQ(world->get(down_ref), nullptr) << "gone once wholly below the room";
}

} // namespace
} // namespace pieces_tests
