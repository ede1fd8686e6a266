// The other game's chain of screens: walking it, and the store page behind every picture.
#include <gtest/gtest.h>

#include "menus/promotion.hpp"
#include "menu_rig.hpp"
#include "script.hpp"

using menus_test::MenuRig;
using menus_test::Pointer;
using testing_support::GameHarness;

namespace {

// Walks the ten screens of the chain, an introduction and nine pictures, and taps what they show.
// The first test checks the order as plain functions from a room name to its neighbours; the next
// walks the same order with scripted taps and compares the log of rooms entered. The others use a
// MenuRig for the back key, the links handed to the system, the pressed image and the fade on
// entry. An empty neighbour means that there is nowhere to go.
const std::string kStorePage = "https://play.google.com/store/apps/details?id=com.tervask.korvath";

std::string picture(int n) { return "rm_get_our_another_title_img_" + std::to_string(n); }

TEST(Promotion, TheChainRunsFromTheMenuThroughTheIntroductionToPictureNine) {
    struct Case {
        std::string room, back, next;
    };
    // The ends of the chain and the names outside it. The last four only look like pictures: a
    // number too high, a zero, no number, and a number with a letter after it. All give no
    // neighbour in either direction.
    std::vector<Case> cases = {{"rm_get_our_another_title", "rm_main_menu", picture(1)},
                               {picture(1), "rm_get_our_another_title", picture(2)},
                               {picture(9), picture(8), ""},
                               {"rm_main_menu", "", ""},
                               {"rm_choose_lang_menu_button_here", "", ""},
                               {"rm_get_our_another_title_img_10", "", ""},
                               {"rm_get_our_another_title_img_0", "", ""},
                               {"rm_get_our_another_title_img_", "", ""},
                               {"rm_get_our_another_title_img_2x", "", ""}};
    // Fills in pictures 2 to 8, whose neighbours on both sides are pictures as well.
    for (int n = 2; n <= 8; ++n) cases.push_back({picture(n), picture(n - 1), picture(n + 1)});
    for (const Case& c : cases) {
        EXPECT_EQ(menus::promotion_back_from(c.room), c.back) << c.room;
        EXPECT_EQ(menus::promotion_next_from(c.room), c.next) << c.room;
    }
}

TEST(Promotion, NineNextTapsReachPictureNineAndTenBackTapsTheMainMenu) {
    menus_test::Script s;
    long f = 5;
    // Taps begin on frames 5, 9 and so on to 37, which leaves two frames after each release for
    // the next screen to be ready.
    for (int i = 0; i < 9; ++i, f += 4) s.tap(f, 440, 135);
    s.tap(f, 440, 135); // no screen after the ninth: nothing happens
    f += 4;
    for (int i = 0; i < 10; ++i, f += 4) s.tap(f, 40, 135);
    GameHarness h({.room = "rm_get_our_another_title", .script = s.text()});
    // Runs 45 frames, enough for the extra tap on frame 41 and its release, so the room is still
    // picture 9 after a tap that had nowhere to go.
    h.run(5 + 9 * 4 + 4);
    EXPECT_EQ(h.world().room().name, picture(9));
    h.run(10 * 4 + 4);
    std::vector<std::string> rooms;
    for (const auto& e : h.events_of("room")) rooms.push_back(e["name"]);
    std::vector<std::string> want = {"rm_start_up", "rm_get_our_another_title"};
    for (int n = 1; n <= 9; ++n) want.push_back(picture(n));
    // Eight back taps run from picture 8 to picture 1. The ninth reaches the introduction and the
    // tenth the main menu.
    for (int n = 8; n >= 1; --n) want.push_back(picture(n));
    want.insert(want.end(), {"rm_get_our_another_title", "rm_main_menu"});
    EXPECT_EQ(rooms, want);
}

TEST(Promotion, TheBackKeyWalksBackWithoutAClick) {
    MenuRig rig;
    rig.enter(picture(1));
    rig.back_key();
    EXPECT_EQ(rig.room(), "rm_get_our_another_title");
    rig.back_key();
    EXPECT_EQ(rig.room(), "rm_main_menu");
    EXPECT_TRUE(rig.audio.played.empty());
}

TEST(Promotion, EveryTapTargetOpensTheStorePageAndTheScreenStays) {
    struct Case {
        std::string room;
        double x, y; // the target's far corner
    };
    // Each point is the last one that still counts, right and down, so a target one unit too small
    // fails here.
    std::vector<Case> cases = {{"rm_get_our_another_title", 290, 180}, {picture(9), 297, 238}};
    for (int n = 1; n <= 8; ++n) cases.push_back({picture(n), 399, 222});
    for (const Case& c : cases) {
        MenuRig rig;
        rig.enter(c.room);
        rig.tap(c.x, c.y);
        rig.frame();
        // Compares the whole list, so a tap that opened the page twice would fail.
        EXPECT_EQ(rig.system.links, std::vector<std::string>{kStorePage}) << c.room;
        EXPECT_EQ(rig.room(), c.room);
        // Only the right side is crossed, with y unchanged. The count stays at 1 because the first
        // tap on this rig already opened the page.
        rig.tap(c.x + 1, c.y);
        EXPECT_EQ(rig.system.links.size(), 1u) << c.room << ": one unit past the target";
    }
}

TEST(Promotion, APictureStaysPressedUntilThePointerLeavesIt) {
    MenuRig rig;
    rig.enter(picture(4));
    rig.frame({Pointer::Press, 200, 100});
    EXPECT_NE(rig.drawn("sp_KVT_img_feedback"), nullptr);
    rig.frame({Pointer::Release, 200, 100});
    rig.frame();
    EXPECT_NE(rig.drawn("sp_KVT_img_feedback"), nullptr) << "still armed after opening the store";
    // Leaves the picture on its left side with no button held, which is enough to let go of the
    // pressed state.
    rig.frame({Pointer::Move, 60, 100});
    EXPECT_EQ(rig.drawn("sp_KVT_img_feedback"), nullptr);
    // The picture itself remains, so the pressed image has gone by itself and not along with the
    // screen.
    EXPECT_NE(rig.drawn("sp_KVT_img_4"), nullptr);
}

TEST(Promotion, EachScreenFadesInAgainOnEveryVisit) {
    MenuRig rig;
    // Both visits use one rig: a dimming left at 0.7 by the first would show on the second, which
    // has to start at 0.05 again.
    for (int visit = 0; visit < 2; ++visit) {
        rig.enter(picture(2));
        rig.frame();
        const auto* veil = rig.drawn("sp_black_effect");
        ASSERT_NE(veil, nullptr);
        EXPECT_NEAR(veil->alpha, 0.05, 1e-9);
        // Fourteen steps of 0.05 reach 0.7. These 30 frames go well beyond that, so the value
        // shows a stop and not a passing point.
        rig.frames(30);
        EXPECT_NEAR(rig.drawn("sp_black_effect")->alpha, 0.7, 1e-9) << "the dimming stops at 0.7";
        EXPECT_NEAR(rig.drawn("sp_KVT_img_2")->alpha, 1, 1e-9);
    }
}

} // namespace
