// The exit question, and the rating prompt that borrows its Yes and No.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "menus/exit_question.hpp"
#include "ui/overlay_layout.hpp"
#include "menus/links.hpp"
#include "menus/rating.hpp"
#include "menu_rig.hpp"
#include "script.hpp"

using menus_test::MenuRig;
using menus_test::Pointer;
using testing_support::GameHarness;

namespace {

// The exit question and the rating rooms are played in two ways. GameHarness runs the whole game
// from a written input script, and the tests read the events it leaves, such as the rooms entered
// in order. MenuRig steps the menu world frame by frame with a pointer, so the tests can also look
// at pressed buttons, drawn sprites, opened links and the settings file. The state that ties the
// rooms together is the rate_us status in that file: 1 makes the main menu open the like question,
// and answering the prompt sets it to 0.
std::vector<std::string> rooms_of(GameHarness& h) {
    std::vector<std::string> out;
    for (const auto& e : h.events_of("room")) out.push_back(e["name"]);
    return out;
}

TEST(ExitQuestion, TheBackKeyOnTheMainMenuAsksAndASecondBackReturns) {
    menus_test::Script s;
    s.back(5).back(20);
    GameHarness h({.room = "rm_main_menu", .script = s.text()});
    // Stops between the two back presses, while the question is still open.
    h.run(10);
    EXPECT_EQ(h.world().room().name, "rm_exit_game_question");
    h.run(20);
    // The start-up room comes first in every harness run, as frame 1 belongs to it.
    EXPECT_EQ(rooms_of(h), (std::vector<std::string>{"rm_start_up", "rm_main_menu", "rm_exit_game_question",
                                                     "rm_main_menu"}));
    EXPECT_TRUE(h.events_of("sound").size() <= 1) << "the back key clicks nowhere here (only the music plays)";
}

TEST(ExitQuestion, YesEndsTheGameByATapOrByAClickWhosePressAndReleaseComeTogether) {
    for (bool quick : {false, true}) {
        menus_test::Script s;
        if (quick) s.click(5, 240, 144);
        else s.tap(5, 240, 144);
        GameHarness h({.room = "rm_exit_game_question", .script = s.text()});
        h.run(20);
        // An assertion that stops the test, because the next check reads the first element.
        ASSERT_EQ(h.events_of("end").size(), 1u) << quick;
        // A quick click's release arrives one frame after its press, as a tap's does.
        EXPECT_EQ(h.events_of("end")[0]["frame"], 6) << quick;
        // Twenty frames were asked for, so the count shows that the run was cut short by the
        // ending.
        EXPECT_EQ(h.game().frames_run(), 6) << "the game stops with the frame that ended it";
    }
}

TEST(SafeAnswers, EnterRightAfterAQuestionTakesTheAnswerThatLosesNothing) {
    struct Case {
        const char* room;
        const char* settings;
        const char* room_after;
    };
    // The first key only shows the focus, the second chooses: NO, NO, LATER.
    const Case cases[] = {{"rm_main_menu", "", "rm_main_menu"},
                          {"rm_like_question", "[rate_us]\nstatus=1\n", "rm_main_menu"},
                          {"rm_rate_us", "[rate_us]\nstatus=1\n", "rm_main_menu"}};
    for (const Case& c : cases) {
        testing_support::TempDir dir;
        // The unnamed stream is closed at the end of this statement, so the text is on disk before
        // the game starts.
        std::ofstream(dir.path() / "MBR_DATA.ini") << "[language]\nset=1\n" << c.settings;
        menus_test::Script s;
        // The exit question is reached from the main menu by the back key; the other two questions
        // are the starting rooms themselves.
        if (std::string(c.room) == "rm_main_menu") s.back(5);
        s.key(30, "enter").key(40, "enter");
        GameHarness h({.room = c.room, .script = s.text()}, dir.path());
        h.run(60);
        // A Yes to the exit question would have left an ending here, and Sure or Contact us a
        // link.
        EXPECT_TRUE(h.events_of("end").empty()) << c.room;
        EXPECT_TRUE(h.events_of("link").empty()) << c.room;
        EXPECT_EQ(h.world().room().name, c.room_after) << c.room;
        const auto rooms = rooms_of(h);
        // The request room may appear only where the run started in it. From the like question it
        // would mean that Yes had been chosen.
        EXPECT_EQ(std::count(rooms.begin(), rooms.end(), "rm_rate_us"), std::string(c.room) == "rm_rate_us") << c.room;
    }
}

TEST(ExitQuestion, NoReturnsToTheMenuAndWritesNothing) {
    MenuRig rig("[rate_us]\nstatus=1\n");
    rig.set_lang("ENG");
    rig.enter("rm_exit_game_question");
    rig.tap(240, 200);
    EXPECT_EQ(rig.room(), "rm_main_menu");
    // The No of the like question clears this value; the same button in the exit room has to leave
    // it alone.
    EXPECT_EQ(rig.setting("rate_us", "status"), 1);
    EXPECT_FALSE(rig.system.ended);
}

// With more than one No, a Yes under any of them gives way, not only under the first.
TEST(ExitQuestion, EveryNoTakesTheRowsItSharesWithAYes) {
    MenuRig rig;
    rig.set_lang("ENG");
    rig.enter("rm_exit_game_question");
    auto* second = rig.world().create<menus::obj_exit_no>(0, 0);
    // 50 rows high around 120, so it covers row 119, which otherwise belongs to Yes alone.
    second->button.setup(ui::kOverlayCentreX, 120, 157, 50); // over Yes's top rows
    rig.frame({Pointer::Press, 240, 119});
    // Looked at between press and release, because the release leaves the room.
    EXPECT_EQ(rig.first<menus::obj_exit_yes>()->button.button_pressed, 0);
    EXPECT_EQ(second->button.button_pressed, 1);
    rig.frame({Pointer::Release, 240, 119});
    EXPECT_FALSE(rig.system.ended);
    EXPECT_EQ(rig.room(), "rm_main_menu");
}

TEST(ExitQuestion, YesAndNoShareTwoRowsWhichBelongToNoDrawnOnTop) {
    struct Case {
        double y;
        const char* room_after; // "" when the game ended
    };
    // Yes alone holds row 166, both hold 167 and 168, and No alone holds 169. Rows 119 and 216 lie
    // near the far ends of the two buttons.
    const Case cases[] = {{166, ""}, {167, "rm_main_menu"}, {168, "rm_main_menu"}, {169, "rm_main_menu"},
                          {119, ""}, {216, "rm_main_menu"}};
    for (const Case& c : cases) {
        MenuRig rig;
        rig.set_lang("ENG");
        rig.enter("rm_exit_game_question");
        const bool ended = std::string(c.room_after).empty();
        rig.frame({Pointer::Press, 240, c.y});
        // On a shared row Yes must not even take the press, so this is checked before the release
        // can end the game or change the room.
        EXPECT_EQ(rig.first<menus::obj_exit_yes>()->button.button_pressed, ended ? 1 : 0) << "y " << c.y;
        rig.frame({Pointer::Release, 240, c.y});
        EXPECT_EQ(rig.system.ended, ended) << "y " << c.y;
        if (!ended) {
            EXPECT_EQ(rig.room(), c.room_after) << "y " << c.y;
        }
    }
    // No is drawn after Yes.
    MenuRig rig;
    rig.set_lang("ENG");
    rig.enter("rm_exit_game_question");
    // Nothing has been drawn before the first frame.
    rig.frame();
    const auto names = rig.drawn_names();
    const auto yes = std::find(names.begin(), names.end(), "sp_exit_yes");
    const auto no = std::find(names.begin(), names.end(), "sp_exit_no");
    ASSERT_NE(yes, names.end());
    ASSERT_NE(no, names.end());
    // The names are in drawing order, so the later one lies on top.
    EXPECT_LT(yes, no);
}

TEST(ExitQuestion, PressingYesAndReleasingOutsideKeepsTheQuestion) {
    MenuRig rig;
    rig.enter("rm_exit_game_question");
    rig.frame({Pointer::Press, 240, 144});
    // The pointer leaves the button while still held down, so the release no longer belongs to
    // Yes.
    rig.frame({Pointer::Move, 400, 144});
    rig.frame({Pointer::Release, 400, 144});
    // One more frame, in case an answer took effect only after the release.
    rig.frame();
    EXPECT_FALSE(rig.system.ended);
    EXPECT_EQ(rig.room(), "rm_exit_game_question");
}

TEST(ExitQuestion, TheScreenDimsToHalfInAboutFiftyFrames) {
    MenuRig rig;
    rig.set_lang("SPA");
    rig.enter("rm_exit_game_question");
    rig.frames(50);
    // The dimming grows by 0.01 a frame: 50 frames give 0.5, which is not yet above the limit, so
    // one more step follows and it rests at 0.51.
    EXPECT_NEAR(rig.first<menus::obj_exit_game_question>()->alpha, 0.5, 1e-9);
    rig.frames(20);
    EXPECT_NEAR(rig.first<menus::obj_exit_game_question>()->alpha, 0.51, 1e-9) << "it stops once above 0.5";
    // The question is a picture for each language, found by the code in its name.
    const auto* q = rig.drawn("sp_SPA_exit_question");
    ASSERT_NE(q, nullptr);
    EXPECT_DOUBLE_EQ(q->xscale, 0.3);
    EXPECT_EQ(q->y, 80);
}

TEST(RatingPrompt, APendingPromptOpensTheLikeQuestionFromTheMainMenu) {
    struct Case {
        const char* settings;
        const char* room;
    };
    // A missing status, 0 and 2 all leave the menu alone; only 1 brings the question.
    const Case cases[] = {{"", "rm_main_menu"},
                          {"[rate_us]\nstatus=0\n", "rm_main_menu"},
                          {"[rate_us]\nstatus=2\n", "rm_main_menu"},
                          {"[rate_us]\nstatus=1\n", "rm_like_question"}};
    for (const Case& c : cases) {
        MenuRig rig(c.settings);
        rig.enter("rm_main_menu");
        // One frame is enough, since a requested room change is carried out at the end of the
        // frame.
        rig.frame();
        EXPECT_EQ(rig.room(), c.room) << c.settings;
    }
}

TEST(RatingPrompt, AfterLevelTenTheMainMenuAsksAndNoClearsThePrompt) {
    // What the exit of level 10 leaves in the settings file.
    testing_support::TempDir dir;
    {
        std::ofstream out(dir.path() / "MBR_DATA.ini");
        out << "[level]\n1=1\n11=1\n[rate_us]\nstatus=1\n[language]\nset=1\n";
    }
    menus_test::Script s;
    // The place of No in the like question.
    s.tap(10, 240, 192);
    GameHarness h({.room = "rm_main_menu", .script = s.text()}, dir.path());
    h.run(30);
    EXPECT_EQ(rooms_of(h), (std::vector<std::string>{"rm_start_up", "rm_main_menu", "rm_like_question",
                                                     "rm_main_menu"}));
    // A second store on the same folder, so the check reads what really reached the file.
    plat::IniStore store(dir.path());
    store.open();
    EXPECT_EQ(store.read_real("rate_us", "status", -1), 0);
    EXPECT_EQ(store.read_real("level", "11", -1), 1) << "only the prompt's key is touched";
}

TEST(RatingPrompt, YesLeadsToTheRatingRequestAndLeavesThePromptPending) {
    MenuRig rig("[rate_us]\nstatus=1\n");
    rig.set_lang("POR");
    rig.enter("rm_like_question");
    rig.tap(240, 144);
    EXPECT_EQ(rig.room(), "rm_rate_us");
    // Still 1, so the main menu would ask again if the player left before answering the request.
    EXPECT_EQ(rig.setting("rate_us", "status"), 1);
}

TEST(RatingPrompt, EveryAnswerClearsThePromptAndOnlySureAndContactOpenALink) {
    struct Case {
        const char* answer;
        double x, y;
        std::vector<std::string> links;
    };
    // The taps go to the middle of each button.
    const std::vector<Case> cases = {
        {"Sure", 128, 176, {"https://play.google.com/store/apps/details?id=com.tervask.morbrindle"}},
        {"Later", 352, 176, {}},
        {"Contact us", 240, 224, {"mailto:contact@tervask.example"}},
    };
    for (const Case& c : cases) {
        MenuRig rig("[rate_us]\nstatus=1\n");
        rig.set_lang("ENG");
        rig.enter("rm_rate_us");
        rig.tap(c.x, c.y);
        EXPECT_EQ(rig.room(), "rm_main_menu") << c.answer;
        EXPECT_EQ(rig.setting("rate_us", "status"), 0) << c.answer;
        EXPECT_EQ(rig.system.links, c.links) << c.answer;
        // Back on the main menu the prompt does not come again.
        rig.frame();
        EXPECT_EQ(rig.room(), "rm_main_menu") << c.answer;
    }
    EXPECT_EQ(menus::store_page(menus::Links::this_game),
              "https://play.google.com/store/apps/details?id=com.tervask.morbrindle");
}

TEST(RatingPrompt, TheBackKeyAnswersNoOnTheLikeQuestionAndLaterOnTheRequest) {
    for (const char* room : {"rm_like_question", "rm_rate_us"}) {
        MenuRig rig("[rate_us]\nstatus=1\n");
        rig.enter(room);
        // Two frames, the key down and then up.
        rig.back_key();
        EXPECT_EQ(rig.room(), "rm_main_menu") << room;
        // Both rooms treat the back key as an answer, so the prompt is cleared just as by a tap.
        EXPECT_EQ(rig.setting("rate_us", "status"), 0) << room;
        EXPECT_TRUE(rig.system.links.empty());
        EXPECT_TRUE(rig.audio.played.empty()) << "the back key answers quietly";
    }
}

TEST(RatingPrompt, TheStarsTurnTogetherClockwiseFromUpright) {
    MenuRig rig;
    rig.set_lang("ENG");
    rig.enter("rm_rate_us");
    rig.frame();
    std::vector<double> xs;
    for (const auto& d : rig.video.sprites)
        if (d.sprite == rig.assets().sprite("sp_star")) {
            xs.push_back(d.x);
            // The first drawn frame shows the stars still upright; the turning starts after it.
            EXPECT_EQ(d.angle, 0);
            EXPECT_EQ(d.y, 122);
            EXPECT_DOUBLE_EQ(d.xscale, 0.5);
        }
    // Five stars 64 apart, with the middle one on the overlay's centre at 240.
    EXPECT_EQ(xs, (std::vector<double>{112, 176, 240, 304, 368}));
    rig.frames(90);
    // One degree a frame, and a negative angle is clockwise. drawn returns the first star only,
    // which speaks for the others as they turn together.
    EXPECT_EQ(rig.drawn("sp_star")->angle, -90);
}

TEST(RatingPrompt, SpanishAnswersAreDrawnSmallerInsideTheSameRectangles) {
    MenuRig rig;
    rig.set_lang("SPA");
    rig.enter("rm_rate_us");
    rig.frame();
    EXPECT_DOUBLE_EQ(rig.drawn("sp_SPA_sure")->xscale, 0.35);
    EXPECT_DOUBLE_EQ(rig.drawn("sp_SPA_later")->xscale, 0.35);
    EXPECT_DOUBLE_EQ(rig.drawn("sp_SPA_contact_us_rate_us")->xscale, 0.4);
    const auto* later = rig.first<menus::obj_later>();
    // The touch area does not shrink with the 0.35 picture: it still spans 200 columns around the
    // point 352, 176 that the English test taps.
    EXPECT_EQ(later->button.button_left, 252);
    EXPECT_EQ(later->button.button_right, 451);
    EXPECT_EQ(later->button.button_top, 156);
    EXPECT_EQ(later->button.button_bottom, 196);
}

} // namespace
