// Milky-Stones, their flash and the counter; the exit gate with its glow; the exit and what it
// writes into the settings file.
#include "engine/real.hpp"
#include "world/exit_gate.hpp"
#include "world/stone_counts.hpp"
#include "world/stones.hpp"
#include "world/test_pieces_fixture.hpp"

namespace pieces_tests {
namespace {

// Stones each level needs, as the game's design gives them.
constexpr int kStones[20] = {3, 3, 3, 2, 5, 3, 5, 4, 3, 4, 3, 4, 3, 3, 4, 4, 4, 4, 3, 6};

// Lays out small rooms holding stones, counter, gate and exit, and steps them frame by frame. A
// change made by hand, such as moving the box or setting the count, takes effect when the next
// frame runs, so run a frame before checking for it.
class Stones : public PiecesTest {
protected:
    // Puts the box on the stone, wherever it lies.
    void take(eng::Instance* stone) {
        // Moving the box collects nothing by itself; the touch is handled in the next frame, which
        // the caller has to run.
        the_box()->x = stone->x;
        the_box()->y = stone->y;
    }
    // Opens and closes the store within the call, so the caller must not hold it open. The default
    // of -1 tells a key that was not written from a written 0 or 1.
    double setting(const std::string& section, const std::string& key) {
        store.open();
        const double v = store.read_real(section, key, -1);
        store.close();
        return v;
    }
};

TEST_F(Stones, AStoneTurnsSlowlyAtHalfSize) {
    start({placed("obj_collectable", 100, 100)});
    frames(30);
    eng::Instance* s = first("obj_collectable");
    // 30 frames at -2 degrees add up to -60, and the angle is not wrapped round to 300.
    EXPECT_NEAR(s->image_angle, -60, 1e-9) << "clockwise, 2 degrees a frame";
    EXPECT_EQ(s->image_xscale, 0.5);
    EXPECT_EQ(s->image_yscale, 0.5);
}

TEST_F(Stones, TouchingAStoneCountsItAndLeavesAFlash) {
    start({placed("obj_box", 300, 300), placed("obj_collectable", 100, 100), placed("obj_collectables_HUD", 0, 0)});
    auto* counter = world->first<world::obj_collectables_HUD>();
    EXPECT_EQ(counter->items_collected_till_now, 0);
    take(first("obj_collectable"));
    // This single frame removes the stone, raises the count, plays the sound and creates the
    // flash. The loop below counts the flash's steps from the frame after it.
    frame();
    EXPECT_EQ(count("obj_collectable"), 0);
    EXPECT_EQ(counter->items_collected_till_now, 1);
    EXPECT_EQ(plays("snd_collection"), 1);
    eng::Instance* flash = first("obj_collectable_destroy_animation");
    ASSERT_NE(flash, nullptr);
    EXPECT_EQ(flash->xstart, 100);
    EXPECT_EQ(flash->ystart, 100);
    // It swells, turns and fades for 100 frames, ending at scale 50.5.
    for (int i = 1; i <= 99; ++i) {
        frame();
        // This has to stay an ASSERT ahead of the reads below: it leaves the test if the flash
        // goes too early, before the pointer to it is used. The last pass, i = 99, expects scale
        // 50, alpha 0.01 and angle -594.
        ASSERT_EQ(count("obj_collectable_destroy_animation"), 1) << "frame " << i;
        EXPECT_NEAR(flash->image_xscale, 0.5 + 0.5 * i, 1e-9);
        EXPECT_NEAR(flash->image_yscale, 0.5 + 0.5 * i, 1e-9);
        EXPECT_NEAR(flash->image_alpha, 1 - 0.01 * i, 1e-9);
        EXPECT_NEAR(flash->image_angle, -6.0 * i, 1e-9);
    }
    frame();
    EXPECT_EQ(count("obj_collectable_destroy_animation"), 0);
}

TEST_F(Stones, WithoutACounterAStoneStillSoundsAndFlashesAndWithTheSoundOffItIsSilent) {
    start({placed("obj_box", 300, 300), placed("obj_collectable", 100, 100), placed("obj_exit_gate", 400, 100)}, "level_4");
    take(first("obj_collectable"));
    frame();
    // The sound and the flash come from the stone's own handling of the touch, so they must not
    // depend on finding a counter in the room.
    EXPECT_EQ(plays("snd_collection"), 1);
    EXPECT_EQ(count("obj_collectable_destroy_animation"), 1);
    frames(5);
    EXPECT_EQ(count("obj_exit_gate"), 1) << "nothing counted, so the gate stays";

    globals.sound = 0;
    start({placed("obj_box", 300, 300), placed("obj_collectable", 100, 100), placed("obj_collectables_HUD", 0, 0)});
    take(first("obj_collectable"));
    frame();
    // Still 1, because start does not empty the log of sounds: this is the play from the first
    // half, and the silent stone has added none.
    EXPECT_EQ(plays("snd_collection"), 1);
    EXPECT_EQ(world->first<world::obj_collectables_HUD>()->items_collected_till_now, 1);
}

// For each level the count is set to none, one and all of its stones, which covers an empty, a
// partly filled and a full row. The design's table is checked against stones_in_level first, since
// the row's length rests on it.
TEST_F(Stones, TheCounterDrawsOneIconPerStoneOfTheLevelFilledLeftToRight) {
    for (int level = 1; level <= 20; ++level) {
        SCOPED_TRACE("level_" + std::to_string(level));
        EXPECT_EQ(world::stones_in_level(level), kStones[level - 1]);
        start({placed("obj_collectables_HUD", 0, 0)}, "level_" + std::to_string(level));
        const int n = kStones[level - 1];
        for (int c : {0, 1, n}) {
            // Writing the count directly spares the room any stones or box; the counter draws from
            // this field.
            world->first<world::obj_collectables_HUD>()->items_collected_till_now = c;
            frame();
            std::vector<SpriteDraw> icons;
            // The recorded sprites are those of the latest frame, so n icons are expected on each
            // pass and not a growing total. Other sprites are skipped, and the drawing order is
            // kept because the checks below go by index.
            for (const SpriteDraw& d : video.sprites)
                if (d.sprite == sprite_id("sp_health_heart") || d.sprite == sprite_id("sp_health_heart_empty"))
                    icons.push_back(d);
            ASSERT_EQ(static_cast<int>(icons.size()), n);
            for (int k = 0; k < n; ++k) {
                const SpriteDraw& d = icons[static_cast<std::size_t>(k)];
                // With c = 1 and n = 3, icon 0 is filled while 1 and 2 are empty. Their x
                // positions are 26, 49 and 72.
                EXPECT_EQ(d.sprite, sprite_id(k < c ? "sp_health_heart" : "sp_health_heart_empty")) << k;
                EXPECT_DOUBLE_EQ(d.x, 26 + 23 * k);
                EXPECT_DOUBLE_EQ(d.y, 25);
                EXPECT_DOUBLE_EQ(d.xscale, 0.7);
                EXPECT_DOUBLE_EQ(d.yscale, 0.7);
                EXPECT_DOUBLE_EQ(d.alpha, 1);
            }
            // It leaves the overlay at its usual size for whoever draws next.
            ASSERT_FALSE(video.overlay_sizes.empty());
            EXPECT_EQ(video.overlay_sizes.back().w, 480);
            EXPECT_EQ(video.overlay_sizes.back().h, 270);
        }
    }
    // Outside the levels, no icons at all.
    start({placed("obj_collectables_HUD", 0, 0)}, "level_5_locked");
    // The room's name starts like that of level 5, but it must not be taken for a level. The count
    // is still 0, so looking for the empty icon is enough.
    frame();
    EXPECT_TRUE(video.of(sprite_id("sp_health_heart_empty")).empty());
}

TEST_F(Stones, TheLastStoneOpensTheGateInItsNextFrameAndTheGlowFinishesAlone) {
    // The box stands on a floor: one that fell out of the room would restart the level.
    start({placed("obj_box", 300, 100), placed("obj_ground_collision", 0, 150, 30, 1), placed("obj_collectables_HUD", 0, 0),
           placed("obj_collectable", 100, 50), placed("obj_collectable", 140, 50), placed("obj_exit_gate", 400, 100)},
          "level_4");
    frames(20);
    eng::Instance* glow = first("obj_exit_gate_animation");
    ASSERT_NE(glow, nullptr);
    // The ref outlives the glow: get answers null once the instance has gone, where the plain
    // pointer would dangle.
    const eng::InstanceRef glow_ref = glow->ref();
    for (eng::Instance* stone : all("obj_collectable")) {
        take(stone);
        frame();
        // This holds even after the second stone, when the count has already reached 2. The gate
        // looks at the count before the stone raises it in that frame, so it opens one frame
        // later.
        EXPECT_EQ(count("obj_exit_gate"), 1) << "the gate waits for its own frame handler";
    }
    frame();
    EXPECT_EQ(count("obj_exit_gate"), 0) << "level 4 needs 2 stones";
    // The glow under way runs to its end; no new one follows.
    ASSERT_NE(world->get(glow_ref), nullptr);
    // A glow lives 200 frames, so 250 outlast this one and would also show a new one if the gate
    // had started it.
    frames(250);
    EXPECT_EQ(world->get(glow_ref), nullptr);
    EXPECT_EQ(count("obj_exit_gate_animation"), 0);
}

TEST_F(Stones, TheGateGlowFadesInThenOutWhileItDriftsDownAndTheGateStartsTheNext) {
    start({placed("obj_exit_gate", 400, 100), placed("obj_collectables_HUD", 0, 0)}, "level_4");
    frame();
    auto* glow = world->first<world::obj_exit_gate_animation>();
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->ystart, 103) << "3 units below the gate";
    EXPECT_EQ(glow->image_alpha, 0);
    EXPECT_EQ(glow->image_speed, 0);
    int switches = 0;
    int last_dest = glow->dest;
    double peak = 0;
    int lived = 0;
    const eng::InstanceRef ref = glow->ref();
    // The limit of 400 stops the loop if the glow fails to end. The second look at the ref, after
    // the frame, keeps the removed glow from being read; that last frame is still counted in
    // lived.
    while (world->get(ref) && lived < 400) {
        frame();
        ++lived;
        if (!world->get(ref)) break;
        if (glow->dest != last_dest) ++switches;
        last_dest = glow->dest;
        peak = std::max(peak, glow->image_alpha);
        // The glow starts at 103 and has already moved to 104 in the frame that made it, so the
        // first pass expects 105.
        EXPECT_NEAR(glow->y, 104 + lived, 1e-9) << "a unit a frame downward";
    }
    EXPECT_EQ(lived, 200) << "100 frames in, 100 out";
    EXPECT_EQ(switches, 1) << "it turns once, at full opacity";
    EXPECT_NEAR(peak, 1, 1e-9);
    frame();
    EXPECT_EQ(count("obj_exit_gate_animation"), 1) << "the gate starts the next glow";
}

TEST_F(Stones, TheGateHoldsTheBoxBackLikeGround) {
    start({placed("obj_ground_collision", 0, kFloor, 40, 1), placed("obj_box", 100, kStanding),
           placed("obj_exit_gate", 150, 150, 1, 3), placed("obj_level_completed", 170, 184)},
          "level_4");
    frames(60, {plat::Key::Right});
    ASSERT_NE(the_box(), nullptr);
    // The exit lies behind the gate at x 170, so a box that got through could also change the
    // room, which the next check would show.
    EXPECT_LE(the_box()->bbox().right, 150);
    EXPECT_EQ(world->room().name, "level_4");
}

TEST_F(Stones, TheExitOpensTheNextLevelAndAfterLevels10And11ArmsTheRatingQuestion) {
    for (int level = 1; level <= 20; ++level) {
        SCOPED_TRACE("level_" + std::to_string(level));
        testing_support::TempDir dir;
        plat::IniStore fresh(dir.path());
        // Each level gets an empty store, so keys from earlier levels cannot satisfy the checks.
        // The swap at the end of the loop puts the fixture's store back before dir goes away; an
        // ASSERT in between would return without it.
        std::swap(store, fresh);
        machine.audio.played.clear();
        start({placed("obj_ground_collision", 0, kFloor, 40, 1), placed("obj_box", 100, kStanding),
               placed("obj_level_completed", 92, 184)},
              "level_" + std::to_string(level));
        frame();
        EXPECT_EQ(world->room().name, "rm_level_transition");
        EXPECT_EQ(plays("snd_exit_level"), 1);
        if (level == 20) {
            EXPECT_FALSE(store.exists()) << "the last level writes nothing";
        } else {
            store.open();
            // All twenty keys are read, so opening a wrong level fails as well: after level 3, key
            // 4 is 1 and the rest are 0.
            for (int key = 1; key <= 20; ++key)
                EXPECT_EQ(store.read_real("level", std::to_string(key), 0), key == level + 1 ? 1 : 0) << key;
            EXPECT_EQ(store.read_real("rate_us", "status", 0), level == 10 || level == 11 ? 1 : 0);
            store.close();
        }
        std::swap(store, fresh);
    }
}

TEST_F(Stones, WithTheSoundOffTheExitIsSilentButStillWrites) {
    globals.sound = 0;
    start({placed("obj_ground_collision", 0, kFloor, 40, 1), placed("obj_box", 100, kStanding),
           placed("obj_level_completed", 92, 184)},
          "level_10");
    frame();
    EXPECT_EQ(plays("snd_exit_level"), 0);
    // Level 10 is used because its exit writes both values, the opened level and the rating
    // status, so one room shows that neither depends on the sound.
    EXPECT_EQ(setting("level", "11"), 1);
    EXPECT_EQ(setting("rate_us", "status"), 1);
}

} // namespace
} // namespace pieces_tests
