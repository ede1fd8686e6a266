// The main menu: the blinking start caption, the start control and its fade, the side column's
// two layouts, the walking box and the random backdrop.
#include <gtest/gtest.h>

#include <set>

#include "engine/real.hpp"
#include "menus/main_menu.hpp"
#include "menus/play_button.hpp"
#include "menus/promotion_icon.hpp"
#include "menus/side_column.hpp"
#include "menu_rig.hpp"
#include "script.hpp"
#include "shell/black_effect.hpp"

using menus_test::MenuRig;
using menus_test::Pointer;
using testing_support::GameHarness;

namespace {

// Drives the main menu one frame at a time and compares what it draws, plays and changes with
// exact frame numbers and overlay coordinates. Most tests own a MenuRig: they give it settings or
// a language, enter the room, run frames or taps, then read the live instances or the draws, texts
// and sounds the rig recorded. Two tests run a GameHarness instead and read its event list or its
// dump. Frame counts add up from the moment the room is entered, so a frame or tap inserted midway
// shifts the expectations after it.
TEST(MainMenu, TheStartCaptionIsHiddenForItsFirstEightyFramesThenBlinksEveryHundredAndSixty) {
    MenuRig rig;
    rig.set_lang("ENG");
    rig.enter("rm_main_menu");
    // Frames on which the display flag changed. The comparison starts from hidden, so a flag
    // already up on frame 1 would be recorded as a flip too.
    std::vector<int> flips;
    int shown = 0;
    for (int f = 1; f <= 400; ++f) {
        rig.frame();
        const menus::Blink& b = rig.first<menus::obj_play_button>()->blink;
        if (b.display_info != shown) {
            flips.push_back(f);
            shown = b.display_info;
        }
        if (f < 80) {
            EXPECT_EQ(b.alpha, 0) << "frame " << f;
        }
        // Up from nothing in 17 frames; from full back to nothing in 50 more once hidden.
        switch (f) {
        // The figures fit a rise of 0.06 a frame that begins on the very frame the flag flips: 16
        // steps give 0.96 on frame 95 and 17 give 1.02 on frame 96.
        case 80: EXPECT_NEAR(b.alpha, 0.06, 1e-9); break;
        case 95: EXPECT_LT(b.alpha, 1); break;
        case 96: EXPECT_TRUE(eng::rge(b.alpha, 1)); break;
        // The first falling step lands on this frame: 1.02 less 0.02 is 1.00. Another 49 steps
        // leave 0.02 on frame 209, and the fiftieth reaches nothing on frame 210.
        case 160: EXPECT_NEAR(b.alpha, 1, 1e-9); break;
        case 209: EXPECT_TRUE(eng::rgt(b.alpha, 0)); break;
        // Repeated steps of 0.02 need not add up to an exact zero in binary, so the crossing is
        // judged with the engine's comparison helpers rather than with ==.
        case 210: EXPECT_TRUE(eng::rle(b.alpha, 0)); break;
        default: break;
        }
    }
    // One whole blink is two flips 80 frames apart, hence the 160 in the test's name. The loop
    // includes frame 400, just far enough to catch the fifth flip.
    EXPECT_EQ(flips, (std::vector<int>{80, 160, 240, 320, 400}));
}

TEST(MainMenu, TheCaptionSpeaksTheCurrentLanguageInThreeLayers) {
    struct Case {
        const char* lang;
        const char* text;
        const char* glow_font;
        double glow_y;
        const char* font;
    };
    // English has its own pair of fonts, and its glow starts 13 units higher than the other two,
    // at 149 against 162. The sharp text stays at 162 in each language.
    const Case cases[] = {
        {"ENG", "TAP TO START", "fnt_d3_medium", 149, "fnt_d3"},
        {"POR", "CLIQUE PARA COMEÇAR", "fnt_press_start_p2_medium", 162, "fnt_press_start_p2"},
        {"SPA", "TAP PARA INICIAR", "fnt_press_start_p2_medium", 162, "fnt_press_start_p2"},
    };
    for (const Case& c : cases) {
        MenuRig rig;
        rig.set_lang(c.lang);
        rig.enter("rm_main_menu");
        rig.frames(100); // fully shown
        // Kept in drawing order, which the indexes below rely on: the grey glow at the back, the
        // black shadow one unit low, then the white letters on top.
        std::vector<menus_test::TextDraw> layers;
        for (const auto& t : rig.video.texts)
            if (t.text == c.text) layers.push_back(t);
        ASSERT_EQ(layers.size(), 3u) << c.lang;
        EXPECT_EQ(layers[0].font, rig.assets().font(c.glow_font)) << c.lang;
        EXPECT_EQ(layers[0].y, c.glow_y) << c.lang;
        EXPECT_EQ(layers[0].color, (plat::Color{0x80, 0x80, 0x80})) << c.lang;
        EXPECT_DOUBLE_EQ(layers[0].alpha, 0.5) << "the glow never passes half opacity";
        EXPECT_EQ(layers[1].color, plat::kBlack);
        EXPECT_EQ(layers[1].y, 163);
        EXPECT_EQ(layers[2].color, plat::kWhite);
        EXPECT_EQ(layers[2].y, 162);
        EXPECT_EQ(layers[2].font, rig.assets().font(c.font)) << c.lang;
        // Without this check, a font missing from the manifest could still match above, because
        // both sides would hold the same negative id.
        EXPECT_GE(layers[2].font, 0) << c.font << " is not in the manifest";
    }
    // With no language chosen only the dimming and the control's own art are drawn.
    MenuRig rig;
    rig.enter("rm_main_menu");
    rig.frames(100);
    // Shows that the frame really was drawn, so the missing captions below cannot be explained by
    // an empty screen.
    EXPECT_NE(rig.drawn("sp_play_button"), nullptr);
    for (const char* t : {"TAP TO START", "CLIQUE PARA COMEÇAR", "TAP PARA INICIAR"}) EXPECT_FALSE(rig.shows_text(t));
}

TEST(MainMenu, AStartTapCountsOnTheRectanglesLastUnitAndNotOneBeyond) {
    struct Case {
        double x, y;
        bool starts;
    };
    // The rectangle runs from 125 to 354 across and from 84 to 253 down, both ends included. Two
    // opposite corners and the middle start the game; each failing point is one unit past a single
    // side, with the other coordinate well inside.
    const Case cases[] = {{354, 253, true}, {125, 84, true},   {240, 169, true}, {355, 169, false},
                          {240, 254, false}, {124, 169, false}, {240, 83, false}};
    for (const Case& c : cases) {
        // Each point gets a new rig, since a fade started by one tap would still exist when the
        // next was judged.
        MenuRig rig;
        rig.set_lang("ENG");
        rig.enter("rm_main_menu");
        rig.tap(c.x, c.y);
        EXPECT_EQ(rig.world().exists<shell::obj_black_effect>(), c.starts) << c.x << ", " << c.y;
    }
    // Pressed inside, released outside: nothing starts.
    MenuRig rig;
    rig.enter("rm_main_menu");
    rig.frame({Pointer::Press, 240, 169});
    // 360 is past the last column that counts, 354, so the pointer has left the control before it
    // is let go.
    rig.frame({Pointer::Move, 360, 169});
    rig.frame({Pointer::Release, 360, 169});
    EXPECT_FALSE(rig.world().exists<shell::obj_black_effect>());
}

TEST(MainMenu, TwoTapsOnStartGiveOneFadeAndOneChangeToTheFirstSelectScreen) {
    menus_test::Script s;
    // The second tap falls on frames 12 and 13, while the fade begun by the first is still
    // darkening.
    s.tap(5, 240, 169).tap(12, 240, 169);
    GameHarness h({.room = "rm_main_menu", .script = s.text()});
    h.run(14);
    EXPECT_EQ(h.world().count(h.world().kind_of<shell::obj_black_effect>()), 1);
    h.run(40);
    std::vector<std::string> rooms;
    for (const auto& e : h.events_of("room")) rooms.push_back(e["name"]);
    // The log opens with rm_start_up although the run was given another room. A second fade would
    // show up here as an extra entry at the end.
    EXPECT_EQ(rooms, (std::vector<std::string>{"rm_start_up", "rm_main_menu", "rm_level_select_screen_1"}));
    // Released on frame 6: the fade darkens from frame 7 and changes the room as frame 27 ends.
    EXPECT_EQ(h.events_of("room").back()["frame"], 27);
}

TEST(MainMenu, TheSoundOffStillStartsButWithoutAClick) {
    MenuRig rig;
    rig.enter("rm_main_menu");
    // No language was chosen either, so this also shows that the start control works without its
    // caption.
    rig.globals.sound = 0;
    rig.tap(240, 169);
    EXPECT_TRUE(rig.world().exists<shell::obj_black_effect>());
    EXPECT_TRUE(rig.audio.played.empty());
}

struct Spot {
    int x, y;
};

// T must hold a `button` with integer button_x and button_y. If no such control exists the result
// is (-1, -1), which matches no expected place, so the comparison fails instead of reading through
// null.
template <class T>
Spot centre_of(MenuRig& rig) {
    const T* b = rig.first<T>();
    return b ? Spot{b->button.button_x, b->button.button_y} : Spot{-1, -1};
}

TEST(MainMenu, TheSideColumnMakesRoomForTheOtherGamesIconWhenTheGameIsCompleted) {
    struct Case {
        const char* settings;
        int flag;
        Spot lang, sound, info, share;
    };
    // Only a status of exactly 1 selects the second layout. A missing status, 0 and 2 all keep the
    // column at x 440, its controls 46 units apart.
    const Case cases[] = {
        {"", 0, {440, 87}, {440, 41}, {440, 133}, {440, 179}},
        {"[game]\nstatus=0\n", 0, {440, 87}, {440, 41}, {440, 133}, {440, 179}},
        {"[game]\nstatus=2\n", 0, {440, 87}, {440, 41}, {440, 133}, {440, 179}},
        {"[game]\nstatus=1\n", 1, {100, 41}, {435, 97}, {435, 140}, {435, 183}},
    };
    for (const Case& c : cases) {
        MenuRig rig(c.settings);
        rig.enter("rm_main_menu");
        rig.frame();
        // The icon instance exists in both layouts; its flag tells which one is in force.
        const auto* icon = rig.first<menus::obj_another_title_icon_on_main_menu>();
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->game_completed, c.flag) << c.settings;
        auto same = [](Spot a, Spot b) { return a.x == b.x && a.y == b.y; };
        EXPECT_TRUE(same(centre_of<menus::obj_lang_button_in_menu>(rig), c.lang)) << c.settings;
        EXPECT_TRUE(same(centre_of<menus::obj_mute_button>(rig), c.sound)) << c.settings;
        EXPECT_TRUE(same(centre_of<menus::obj_developer_info_button>(rig), c.info)) << c.settings;
        EXPECT_TRUE(same(centre_of<menus::obj_share_button>(rig), c.share)) << c.settings;
        // The icon is drawn, and answers taps, only in the layout that has room for it.
        EXPECT_EQ(rig.drawn("sp_KVT_icon") != nullptr, c.flag == 1) << c.settings;
        // The icon's centre in the completed layout. In the ordinary one the same tap must lead
        // nowhere.
        rig.tap(435, 22);
        rig.frame();
        EXPECT_EQ(rig.room(), c.flag == 1 ? "rm_get_our_another_title" : "rm_main_menu") << c.settings;
    }
}

TEST(MainMenu, TheIconAndTheLanguageControlSitAtTheCornersOfACompletedGame) {
    // Declared before the harness, so the directory is destroyed after it and outlives the run
    // that uses it.
    testing_support::TempDir dir;
    {
        // The inner block closes the stream, which puts the text on disk before the harness
        // starts.
        std::ofstream out(dir.path() / "MBR_DATA.ini");
        out << "[game]\nstatus=1\n";
    }
    GameHarness done({.room = "rm_main_menu"}, dir.path());
    done.run(3);
    nlohmann::json d = done.dump({"obj_lang_button_in_menu", "obj_another_title_icon_on_main_menu"});
    std::map<std::string, nlohmann::json> by_kind;
    for (const auto& i : d["instances"]) by_kind[i["kind"]] = i;
    ASSERT_TRUE(by_kind.count("obj_lang_button_in_menu"));
    EXPECT_EQ(by_kind["obj_lang_button_in_menu"]["fields"]["button_x"], 100);
    EXPECT_EQ(by_kind["obj_lang_button_in_menu"]["fields"]["button_y"], 41);
    EXPECT_EQ(by_kind["obj_another_title_icon_on_main_menu"]["fields"]["button_x"], 435);
    EXPECT_EQ(by_kind["obj_another_title_icon_on_main_menu"]["fields"]["button_y"], 22);
}

TEST(MainMenu, TheBoxFallsInWalksOffToTheRightAndFallsInAgainWithItsEyeOnIt) {
    MenuRig rig;
    rig.enter("rm_main_menu");
    // Looked up afresh at each use: the box is replaced during the test, and a stored pointer
    // would then point at the old one.
    auto box = [&] { return rig.first<menus::obj_box_main_menu>(); };
    auto eye = [&] { return rig.first<menus::obj_box_eye_animation_main_menu>(); };
    ASSERT_NE(box(), nullptr);
    EXPECT_EQ(box()->x, 40);
    EXPECT_EQ(box()->y, 4);
    // The fall is 2 units a frame: 4 + 117 × 2 = 238, one step short of the floor at 240.
    rig.frames(117);
    EXPECT_EQ(box()->y, 238);
    EXPECT_EQ(box()->change_direction, 1);
    rig.frame(); // reaches 240: the fall ends and the walk begins
    EXPECT_EQ(box()->y, 240);
    EXPECT_EQ(box()->vspeed, 0);
    EXPECT_EQ(box()->hspeed, 1);
    EXPECT_EQ(box()->change_direction, 0);
    EXPECT_EQ(eye()->x, box()->x);
    EXPECT_EQ(eye()->y, box()->y + 1);
    // The walk is 1 unit a frame from x 40, so 559 frames give 599. The frame of landing itself
    // adds nothing to x.
    rig.frames(559); // x 599
    EXPECT_EQ(box()->x, 599);
    rig.frame();     // x 600: gone, and a new box starts at the top left
    EXPECT_EQ(box()->x, 40);
    EXPECT_EQ(box()->y, 4);
    EXPECT_EQ(box()->change_direction, 1);
    EXPECT_EQ(rig.world().count(rig.world().kind_of<menus::obj_box_main_menu>()), 1);
    EXPECT_EQ(rig.world().count(rig.world().kind_of<menus::obj_box_eye_animation_main_menu>()), 1);
    // The eye is compared only after one more frame, when it has caught up with the new box.
    rig.frame();
    EXPECT_EQ(eye()->x, 40);
    EXPECT_EQ(eye()->y, box()->y + 1);
}

TEST(MainMenu, EachVisitDrawsOneOfTheEightBackdrops) {
    MenuRig rig;
    std::set<std::string> seen;
    // If the eight were equally likely, 24 visits would show fewer than four of them only a few
    // times in a billion runs, so the limit below hardly ever fails by chance.
    for (int visit = 0; visit < 24; ++visit) {
        rig.enter("rm_main_menu");
        rig.frame();
        ASSERT_FALSE(rig.world().backgrounds().empty());
        const std::string& bg = rig.world().backgrounds()[0].sprite;
        EXPECT_NE(std::find(menus::kMenuBackgrounds.begin(), menus::kMenuBackgrounds.end(), bg),
                  menus::kMenuBackgrounds.end())
            << bg;
        EXPECT_GE(rig.assets().sprite(bg), 0) << bg << " is not in the manifest";
        ASSERT_EQ(rig.video.tiled.size() > 0, true);
        // Emptied so that the next visit has to draw a backdrop of its own to pass.
        rig.video.tiled.clear();
        seen.insert(bg);
    }
    EXPECT_GE(seen.size(), 4u) << "the backdrop should change between visits";
}

TEST(MainMenu, TheSubtitleStaysUnderTheTitleOnAWiderDisplay) {
    for (double view_w : {480.0, 585.0}) {
        MenuRig rig;
        const int menu = rig.world().find_room("rm_main_menu");
        // Widens the room's own view before it is entered, so that the layout is made for that
        // width. At 585 the middle is 292.5, which puts the subtitle's x at 267.5.
        rig.world().room_view(menu).w = view_w;
        rig.enter("rm_main_menu");
        rig.frames(100);
        const auto* sub = rig.first<menus::object128>();
        ASSERT_NE(sub, nullptr);
        // Its caption's centre is at x + 25: the middle of the view, whatever its width.
        EXPECT_DOUBLE_EQ(sub->x + 25, view_w / 2) << view_w;
        EXPECT_DOUBLE_EQ(sub->y - 20, 106);
        EXPECT_TRUE(rig.shows_text("The Milky-Stones"));
        EXPECT_NEAR(sub->blink.alpha, 0.05 * 20, 1e-9) << "it rises by 0.05 a frame from frame 80";
    }
}

} // namespace
