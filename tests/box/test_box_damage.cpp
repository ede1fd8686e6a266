// Hits, invincibility, the break-apart death and the restart that follows it.
#include <set>

#include "box/box_fixture.hpp"
#include "app/subsystems.hpp"
#include "engine/real.hpp"
#include "rooms/kind_traits.hpp"

namespace box_tests {
namespace {

using plat::Key;

// Steps small levels frame by frame and checks what a hit does to the box: the life lost, the
// invincibility and its blinking, the breaking apart and the restart 100 frames later. The
// HarmfulKinds tests read the kind registry alone. The others call start() first, since no world
// exists before it, and raise globals.life when one hit must not be the end. Frame counts are
// exact, so an extra frame() shifts the later checks. A broken box leaves the world, so it is
// looked up again after stepping.
std::set<std::string> kinds_with(const eng::KindRegistry& k, eng::Traits t) {
    std::set<std::string> names;
    for (eng::KindId id : k.kinds_with(t)) names.insert(k.def(id).name);
    return names;
}

TEST(HarmfulKinds, AreExactlyTheThirtyHazardsOfTheGame) {
    const std::set<std::string> want = {
        "obj_blade", "obj_blade_2", "obj_blade_2_VERTICAL", "obj_blade_3", "obj_blade_3_VERTICAL",
        "obj_blade_4", "obj_blade_4_VERTICAL", "obj_blade_5", "obj_blade_5_VERTICAL", "obj_blade_6",
        "obj_blade_6_VERTICAL", "obj_blade_BIG_3x3", "obj_blade_BIG_4x4", "obj_blade_BIG_7x7",
        "obj_spear", "obj_all_spear", "obj_all_spear_medium", "obj_all_spear_small", "obj_spear_bottom_up",
        "obj_all_spear_bottom_up", "obj_all_spear_bottom_up_small_6_blocks",
        "obj_crusher", "obj_spike", "obj_spike_animated", "obj_red_line",
        "obj_electro_bar", "obj_electro_bar_vertical",
        "obj_ground_gun_bullet", "obj_sender_reciever_bullet", "obj_sender_reciever_bullet_up_to_down",
    };
    // A set drops repeated names, so the size catches a name typed twice in the list.
    ASSERT_EQ(want.size(), 30u);
    eng::KindRegistry kinds;
    app::register_all_kinds(kinds);
    EXPECT_EQ(kinds_with(kinds, traits::kHarmful), want);
    EXPECT_EQ(kinds_with(kinds, traits::kHurtFlash), std::set<std::string>{"obj_crusher"});
    // The rising block is ground that moves; it never hurts.
    EXPECT_FALSE(want.count("obj_raising_ground_block_16x32"));
}

// A new hazard kind needs nothing but its own definition: the box, registered before it,
// listens for it all the same.
TEST(HarmfulKinds, AKindThatDeclaresItselfHarmfulHurtsTheBox) {
    struct t_new_hazard : eng::Instance {};
    eng::KindRegistry kinds;
    testing_support::register_level_kinds(kinds);
    // Added after the box and before finalize(), so the box's overlaps read below must take in a
    // kind that came later than its own definition.
    kinds.add<t_new_hazard>("t_new_hazard").traits(traits::kHarmful);
    kinds.finalize();
    const eng::KindDef& box = kinds.def(kinds.find("obj_box"));
    for (const std::string& name : kinds_with(kinds, traits::kHarmful)) {
        const eng::KindId id = kinds.find(name);
        EXPECT_TRUE(std::any_of(box.all_overlaps.begin(), box.all_overlaps.end(),
                                [&](const eng::OverlapDef* o) { return o->other == id; }))
            << name;
    }
}

class BoxDamage : public BoxTest {
protected:
    // The box on the floor with `spikes` spikes right on top of it.
    void start_among_spikes(int spikes) {
        std::vector<eng::PlacedInstance> p = {placed("obj_box", 100, kStanding), placed("obj_ground_collision", 0, kFloor, 30, 1)};
        // The spikes stand 4 units apart and are 16 wide, so two of them, at 90 and 94, both cover
        // the box at 100.
        for (int i = 0; i < spikes; ++i) p.push_back(placed("obj_spike", 90 + 4 * i, kFloor - 16));
        start(p);
    }
    void lift_spikes() {
        for (auto* s : world->all<world::obj_spike>()) s->y = -500;
    }
};

TEST_F(BoxDamage, TwoHazardsInOneFrameTakeOneLifeAndInvincibilityLasts120Frames) {
    start_among_spikes(2);
    globals.life = 3; // more lives than the game gives, to watch them go
    frame();
    EXPECT_EQ(globals.life, 2);
    EXPECT_EQ(the_box()->invincible, 1);
    // The hit was in frame 1. These bring the count to 120, still inside the invincibility; the
    // next is frame 121 and takes another life.
    frames(119);
    EXPECT_EQ(globals.life, 2) << "still touching both, but unhurt";
    frame();
    EXPECT_EQ(globals.life, 1) << "the 121st frame after the hit hurts again";
}

TEST_F(BoxDamage, TheBoxBlinksEveryFourFramesWhileInvincibleThenShowsFully) {
    start_among_spikes(1);
    globals.life = 3;
    frame();
    lift_spikes();
    std::vector<double> alphas;
    // Samples frames 2 to 10: four dim, four full, then dim again, which shows one whole turn of
    // the blink and the start of the next.
    for (int f = 0; f < 9; ++f) {
        frame();
        alphas.push_back(the_box()->image_alpha);
    }
    const std::vector<double> want = {0.2, 0.2, 0.2, 0.2, 1, 1, 1, 1, 0.2};
    ASSERT_EQ(alphas.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) EXPECT_DOUBLE_EQ(alphas[i], want[i]) << "frame " << i + 2;
    frames(120);
    EXPECT_EQ(the_box()->invincible, 0);
    EXPECT_DOUBLE_EQ(the_box()->image_alpha, 1);
    EXPECT_EQ(the_box()->timer[2], -1) << "the blinking has stopped";
}

TEST_F(BoxDamage, TheLastLifeBreaksTheBoxAndTheRoomRestarts100FramesLater) {
    start_among_spikes(1);
    frame(); // the hit
    // Read between the hit and the death, while the box still exists: the life runs out in one
    // frame and the box breaks in the next.
    const double x = the_box()->x, y = the_box()->y;
    frame(); // the death
    EXPECT_EQ(the_box(), nullptr);
    EXPECT_FALSE(world->exists<box::obj_box_eye_animation>());
    EXPECT_EQ(plays(snd_death), 1);
    auto* eyes = world->first<box::obj_box_die_eyes_fall>();
    ASSERT_NE(eyes, nullptr);
    EXPECT_DOUBLE_EQ(eyes->y, y - 3);
    const auto* p1 = world->first<box::obj_box_stock_die_animation_1>();
    const auto* p4 = world->first<box::obj_box_stock_die_animation_4>();
    ASSERT_TRUE(p1 && p4 && world->exists<box::obj_box_stock_die_animation_2>() &&
                world->exists<box::obj_box_stock_die_animation_3>());
    frames(10);
    // They already moved once in the frame of the death, which came after the frame handlers.
    EXPECT_DOUBLE_EQ(p1->x, x - 5.5);
    // Eleven moves of 0.5 make 5.5: one in the frame of the death and ten since.
    EXPECT_DOUBLE_EQ(p1->y, y - 5.5);
    EXPECT_DOUBLE_EQ(p4->x, x + 5.5);
    EXPECT_DOUBLE_EQ(p4->y, y + 5.5);
    // The fade has had ten steps of 0.01, not eleven, because the frame handlers had already run
    // when the box broke.
    EXPECT_NEAR(p1->image_alpha, 0.9, 1e-9);
    frames(89);
    EXPECT_EQ(the_box(), nullptr) << "99 frames after the death";
    frame();
    ASSERT_NE(the_box(), nullptr) << "100 frames after the death a fresh level begins";
    EXPECT_EQ(globals.life, 1);
    EXPECT_FALSE(world->exists<box::obj_box_die_eyes_fall>());
    EXPECT_EQ(plays(snd_death), 1);
}

TEST_F(BoxDamage, DeathIsSilentWithTheSoundOff) {
    start_among_spikes(1);
    globals.sound = 0;
    frames(3);
    EXPECT_EQ(the_box(), nullptr);
    EXPECT_EQ(plays(snd_death), 0);
}

TEST_F(BoxDamage, TheEyesFallFromJustAboveTheDeathSpotOntoTheGroundBelow) {
    // Caught by a red line in mid-air, 100 units above the floor.
    start({placed("obj_box", 100, 92), placed("obj_red_line", 80, 96, 3, 1), placed("obj_ground_collision", 0, kFloor, 30, 1)});
    // The box's bottom edge starts at 100, already past the line's top at 96, so the first frame
    // brings the hit and the second the death.
    frames(2);
    auto* eyes = world->first<box::obj_box_die_eyes_fall>();
    ASSERT_NE(eyes, nullptr);
    // The falling speed grows by 0.2 a frame, so two frames take the box to 92.6, and the eyes
    // start 3 above that, at 89.6.
    EXPECT_NEAR(eyes->y, 92 + 0.2 + 0.4 - 3, 1e-9);
    frames(60);
    EXPECT_LE(eyes->bbox().bottom, kFloor);
    EXPECT_GT(eyes->bbox().bottom, kFloor - 1);
    EXPECT_DOUBLE_EQ(eyes->x, 100);
}

TEST_F(BoxDamage, OnlyTheFlashingHazardPlacesOneHurtFlashWhichPlaysOnce) {
    start_among_spikes(1);
    globals.life = 5;
    auto* spike = world->first<world::obj_spike>();
    // The hits are dealt by hand with no frame run between them, so clearing `invincible` is what
    // lets the next one count. Three of the 5 lives go, leaving 2, and the second flashing hit
    // finds a flash already there and adds none.
    the_box()->hurt(*spike);
    EXPECT_FALSE(world->exists<box::obj_box_hurt_effect>());
    the_box()->invincible = 0;
    the_box()->hurt_with_effect(*spike);
    the_box()->invincible = 0;
    the_box()->hurt_with_effect(*spike);
    EXPECT_EQ(globals.life, 2);
    EXPECT_EQ(world->count(kinds.id_of<box::obj_box_hurt_effect>()), 1);
    the_box()->hurt_with_effect(*spike); // invincible now: nothing at all
    EXPECT_EQ(globals.life, 2);
    lift_spikes();
    frames(4);
    EXPECT_FALSE(world->exists<box::obj_box_hurt_effect>()) << "gone after its four images";
}

TEST_F(BoxDamage, TheRegisteredHandlerOfTheFlashingHazardAloneFlashes) {
    start_among_spikes(1);
    globals.life = 100; // every handler below takes one
    auto* spike = world->first<world::obj_spike>();
    const eng::KindDef& def = world->registry().def(kinds.id_of<box::obj_box>());
    auto handler = [&](std::string_view other) {
        const eng::KindId id = kinds.find(other);
        auto it = std::find_if(def.all_overlaps.begin(), def.all_overlaps.end(),
                               [&](const eng::OverlapDef* o) { return o->other == id; });
        return it == def.all_overlaps.end() ? eng::OverlapFn{} : (*it)->fn;
    };
    // The spike goes first, because a flash left by the crusher would spoil this check.
    handler("obj_spike")(*the_box(), *spike);
    ASSERT_FALSE(world->exists<box::obj_box_hurt_effect>());
    eng::Instance* crusher = world->create(kinds.find("obj_crusher"), 300, 0);
    ASSERT_NE(crusher, nullptr);
    the_box()->invincible = 0;
    handler("obj_crusher")(*the_box(), *crusher);
    EXPECT_TRUE(world->exists<box::obj_box_hurt_effect>());
}

TEST_F(BoxDamage, CompanionsFollowTheBox) {
    start({placed("obj_box", 100, kStanding), placed("obj_ground_collision", 0, kFloor, 30, 1),
           placed("obj_box_attention_sign", 0, 0)});
    frames(5, {Key::Left});
    const auto* eyes = world->first<box::obj_box_eye_animation>();
    const auto* sign = world->first<box::obj_box_attention_sign>();
    ASSERT_TRUE(eyes && sign);
    EXPECT_DOUBLE_EQ(eyes->x, the_box()->x);
    EXPECT_DOUBLE_EQ(eyes->y, the_box()->y + 1);
    EXPECT_EQ(eyes->image_xscale, -1);
    EXPECT_DOUBLE_EQ(sign->x, the_box()->x + 15);
    EXPECT_DOUBLE_EQ(sign->y, the_box()->y - 20);
    // 5 + 54 makes 59 frames, after which the sign is still there; the 60th takes it away.
    frames(54);
    EXPECT_TRUE(world->exists<box::obj_box_attention_sign>());
    frame();
    EXPECT_FALSE(world->exists<box::obj_box_attention_sign>()) << "a second at 60 frames a second";
}

} // namespace
} // namespace box_tests

namespace box_tests {
namespace {

TEST_F(BoxDamage, ABoxWhollyOutsideTheRoomBreaksAndTheLevelRestarts) {
    // A room with no walls and a hole in its floor: the box leaves by a side or falls out
    // below, and once no part of it is inside, it breaks as a hit would break it.
    struct Case {
        const char* name;
        double box_x;
        std::vector<Key> keys;
    };
    const std::vector<Case> cases = {
        {"off the left side", 40, {Key::Left}},
        {"off the right side", 440, {Key::Right}},
        {"down a hole in the floor", 240, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The two floor pieces are 14 tiles of 16 units, from 0 to 224 and from 256 to 480, which
        // leaves a hole 32 wide around x 240.
        start({placed("obj_box", c.box_x, kStanding), placed("obj_ground_collision", 0, kFloor, 14, 1),
               placed("obj_ground_collision", 256, kFloor, 14, 1)},
              480, 260);
        int frames_alive = 0;
        while (the_box() != nullptr && frames_alive < 200) {
            const eng::Box b = the_box()->bbox();
            // Being above the room does not count as outside, so the bottom edge is not held
            // against 0 here.
            EXPECT_TRUE(b.right > 0 && b.left < 480 && b.top < 260) << "still partly inside";
            frame(c.keys);
            ++frames_alive;
        }
        ASSERT_LT(frames_alive, 200) << "the box was never stopped";
        EXPECT_EQ(plays(snd_death), 1);
        frames(100);
        ASSERT_NE(the_box(), nullptr) << "the level begins again";
        EXPECT_DOUBLE_EQ(the_box()->x, c.box_x);
        // The recording machine outlives each case's world, so without this the next case would
        // count this death's sound too.
        machine.audio.played.clear();
    }
}

TEST_F(BoxDamage, AJumpAboveTheTopOfTheRoomComesBackDown) {
    // The box's top edge starts at 14, so the jump carries it past the top of the room.
    start({placed("obj_box", 100, 20), placed("obj_ground_collision", 0, 28, 30, 1)}, 480, 200);
    frame({Key::Up});
    frames(80);
    // A box broken up there would still be missing now: 81 frames have passed and the restart
    // takes 100, so a fresh box cannot stand in for the first.
    ASSERT_NE(the_box(), nullptr);
    EXPECT_NEAR(the_box()->y, 20, 1);
}

} // namespace
} // namespace box_tests
