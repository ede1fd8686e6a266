// The language choice on first start and from the main menu.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "menus/language.hpp"
#include "menu_rig.hpp"
#include "platform/ini_store.hpp"
#include "script.hpp"

using menus_test::MenuRig;
using menus_test::Pointer;
using testing_support::GameHarness;
using testing_support::TempDir;

namespace {

// Reads the save file from disk rather than asking the running game, so it proves what was really
// written. The value comes back as text, hence comparisons with "2" and not 2; an absent section
// or key gives "(missing)".
std::string stored(const std::filesystem::path& dir, const std::string& section, const std::string& key) {
    std::ifstream in(dir / "MBR_DATA.ini");
    std::ostringstream s;
    s << in.rdbuf();
    for (const auto& e : plat::IniStore::parse(s.str()))
        if (e.section == section && e.key == key) return e.value;
    return "(missing)";
}

// The names of the rooms entered, in the order of the harness's events, so a room that was left
// within its first frame still counts.
std::vector<std::string> rooms_of(GameHarness& h) {
    std::vector<std::string> out;
    for (const auto& e : h.events_of("room")) out.push_back(e["name"]);
    return out;
}

TEST(LanguageChoice, AFreshStartAsksTappingPortugueseStoresItAndTheNextStartGoesStraightOn) {
    TempDir dir;
    {
        // First start, empty save folder: the choice fades in over 20 frames on a dimmed screen.
        menus_test::Script s;
        // The tap lies between the two runs below: 22 frames end before frame 40, 22 + 20 = 42 lie
        // just past it. The point is the middle of the Portuguese choice.
        s.tap(40, 240, 136);
        GameHarness h({.script = s.text()}, dir.path());
        h.run(22);
        EXPECT_EQ(h.world().room().name, "rm_choose_lang");
        auto* choice = h.world().first<menus::obj_language_buttons>();
        ASSERT_NE(choice, nullptr);
        EXPECT_TRUE(choice->shows_choices());
        EXPECT_GE(choice->alpha, 1);
        h.run(20);
        EXPECT_EQ(h.world().room().name, "rm_main_menu");
        EXPECT_EQ(shell::lang_code(h.globals().lang), "POR");
        // Checked while this game is still running, so the choice must be saved at the tap and not
        // only on shutdown.
        EXPECT_EQ(stored(dir.path(), "language", "set"), "2");
    }
    {
        // The same folder as the first start, but no script: without a tap, only the stored number
        // can carry the game past the language room.
        GameHarness h({}, dir.path());
        h.run(3);
        EXPECT_EQ(rooms_of(h), (std::vector<std::string>{"rm_start_up", "rm_choose_lang", "rm_main_menu"}));
        EXPECT_EQ(h.events_of("room")[2]["frame"], 2) << "the language room passes on in its first frame";
        EXPECT_EQ(shell::lang_code(h.globals().lang), "POR");
    }
}

TEST(LanguageChoice, ThePortugueseChoiceTurnsTheStartCaptionPortuguese) {
    MenuRig rig;
    rig.enter("rm_choose_lang");
    rig.frames(20);
    EXPECT_NE(rig.drawn("sp_POR"), nullptr);
    rig.tap(240, 136);
    EXPECT_EQ(rig.room(), "rm_main_menu");
    EXPECT_EQ(rig.setting("language", "set"), 2);
    // The start caption appears only about 80 frames into the main menu, so a shorter wait would
    // find no words in any language.
    rig.frames(100);
    EXPECT_TRUE(rig.shows_text("CLIQUE PARA COMEÇAR"));
}

// Each case seeds the save with one value. A number between the valid ones, such as 1.5, is
// refused just like one outside them or a word.
TEST(LanguageChoice, OnlyOneTwoOrThreeCountAsAStoredLanguage) {
    struct Case {
        const char* value;
        bool passes_on;
    };
    // Any other number would leave the game without a language and so without any text: the
    // player is asked again.
    const Case cases[] = {{"0", false}, {"1", true}, {"2", true}, {"3", true}, {"4", false},
                          {"-1", false}, {"1.5", false}, {"x", false}};
    for (const Case& c : cases) {
        MenuRig rig(std::string("[language]\nset=") + c.value + "\n");
        rig.enter("rm_choose_lang");
        // A single frame settles it: a valid number has already left for the main menu, a refused
        // one stays in the room.
        rig.frame();
        EXPECT_EQ(rig.room(), c.passes_on ? "rm_main_menu" : "rm_choose_lang") << c.value;
        if (!c.passes_on) {
            rig.frames(20);
            for (const char* s : {"sp_ENG", "sp_POR", "sp_SPA"}) EXPECT_NE(rig.drawn(s), nullptr) << c.value << " " << s;
        }
    }
}

TEST(LanguageChoice, EachChoiceStoresItsNumberAndCode) {
    struct Case {
        double y;
        double number;
        const char* code;
    };
    // The three choices lie 48 apart, at 80, 136 and 192, and are numbered from the top down. The
    // save starts at 1, so the second and third cases must overwrite it.
    for (const Case& c : {Case{80, 1, "ENG"}, Case{136, 2, "POR"}, Case{192, 3, "SPA"}}) {
        // From the menu's language room; choosing the language already in use stores it again.
        MenuRig rig("[language]\nset=1\n");
        rig.set_lang("ENG");
        rig.enter("rm_choose_lang_menu_button_here");
        rig.tap(240, c.y);
        EXPECT_EQ(rig.room(), "rm_main_menu") << c.code;
        EXPECT_EQ(rig.setting("language", "set"), c.number) << c.code;
        EXPECT_EQ(shell::lang_code(rig.globals.lang), c.code);
    }
}

TEST(LanguageChoice, SlidingFromOneChoiceToAnotherChoosesNothing) {
    MenuRig rig;
    rig.enter("rm_choose_lang");
    rig.frame({Pointer::Press, 240, 80});
    rig.frame({Pointer::Move, 240, 136});
    rig.frame({Pointer::Release, 240, 136});
    // One more frame after the release, so that an action put off by a frame would still be
    // caught.
    rig.frame();
    EXPECT_EQ(rig.room(), "rm_choose_lang");
    // The rig started without a save, and -1 is what it reports for a key that is not there.
    EXPECT_EQ(rig.setting("language", "set"), -1) << "nothing was written";
    EXPECT_EQ(rig.globals.lang, nullptr);
}

TEST(LanguageChoice, APressedChoiceShowsItsPressedArtOverTheDimmedScreen) {
    MenuRig rig;
    rig.enter("rm_choose_lang");
    rig.frames(60);
    const auto* veil = rig.drawn("sp_black_effect");
    ASSERT_NE(veil, nullptr);
    EXPECT_EQ(veil->x, 3);
    EXPECT_EQ(veil->y, -3);
    EXPECT_DOUBLE_EQ(veil->alpha, 0.5);
    // Pressed off centre on purpose: the finger is at (300, 200), yet the pressed art must lie on
    // the button's own row at 192 and not follow the finger.
    rig.frame({Pointer::Press, 300, 200});
    const auto* pressed = rig.drawn("sp_SPA_feedback");
    ASSERT_NE(pressed, nullptr);
    EXPECT_EQ(pressed->y, 192);
    EXPECT_DOUBLE_EQ(pressed->xscale, 0.4);
    EXPECT_EQ(rig.drawn("sp_ENG_feedback"), nullptr);
}

// Runs once for each way out. Both must lead to the main menu and leave the language in use and
// the stored number 3 as they were.
TEST(LanguageChoice, TheMenusLanguageRoomsBackControlAndBackKeyBothReturnWithTheLanguageKept) {
    for (bool by_key : {false, true}) {
        MenuRig rig("[language]\nset=3\n");
        rig.set_lang("SPA");
        rig.enter("rm_choose_lang_menu_button_here");
        if (by_key) {
            rig.back_key();
            // The extra frame lets the room change that follows the key take place before the room
            // is checked.
            rig.frame();
        } else {
            rig.tap(40, 135);
        }
        EXPECT_EQ(rig.room(), "rm_main_menu") << by_key;
        EXPECT_EQ(shell::lang_code(rig.globals.lang), "SPA");
        EXPECT_EQ(rig.setting("language", "set"), 3);
    }
}

TEST(LanguageChoice, TheMainMenusLanguageControlOpensTheMenusLanguageRoom) {
    MenuRig rig;
    rig.set_lang("ENG");
    rig.enter("rm_main_menu");
    rig.tap(440, 87);
    // This is a different room from the first start's rm_choose_lang, which passes straight on
    // when a language is stored and so could not be used to change it.
    EXPECT_EQ(rig.room(), "rm_choose_lang_menu_button_here");
}

} // namespace
