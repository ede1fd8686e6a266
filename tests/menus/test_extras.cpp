// The main menu's sound switch and share control, and the developer-information screen.
#include <gtest/gtest.h>

#include "menus/developer_info.hpp"
#include "menus/links.hpp"
#include "menu_rig.hpp"

using menus_test::MenuRig;

namespace {

int clicks(const MenuRig& rig) {
    return static_cast<int>(std::count(rig.audio.played.begin(), rig.audio.played.end(), rig.click));
}

TEST(SoundSwitch, TheFirstTapClicksAndSilencesTheSecondRestoresQuietly) {
    MenuRig rig;
    rig.set_lang("ENG");
    rig.enter("rm_main_menu");
    rig.frame();
    EXPECT_EQ(rig.drawn("sp_sound_button_feedback"), nullptr);
    rig.tap(440, 41);
    EXPECT_EQ(rig.globals.sound, 0);
    // The tap that turns the sound off is still heard itself, so one click is expected although
    // the switch already reads 0.
    EXPECT_EQ(clicks(rig), 1);
    EXPECT_EQ(rig.room(), "rm_main_menu");
    rig.audio.stop_all(); // the click has finished
    rig.frame();
    EXPECT_NE(rig.drawn("sp_sound_button_feedback"), nullptr) << "the marker shows the sound off";
    // It shows again on the next visit, as long as the sound stays off.
    rig.enter("rm_main_menu");
    // The switch lives in the rig's globals and outlasts the room, but the marker can only be
    // found once the new visit has drawn a frame.
    rig.frame();
    EXPECT_NE(rig.drawn("sp_sound_button_feedback"), nullptr);
    rig.tap(440, 41);
    EXPECT_EQ(rig.globals.sound, 1);
    EXPECT_EQ(clicks(rig), 0) << "switching on is silent";
    rig.frame();
    EXPECT_EQ(rig.drawn("sp_sound_button_feedback"), nullptr);
}

TEST(Share, TheInvitationOfTheLanguageThenOneSpaceThenTheStorePage) {
    const std::string page = "https://play.google.com/store/apps/details?id=com.tervask.morbrindle";
    struct Case {
        const char* lang;
        const char* starts;
    };
    for (const Case& c : {Case{"ENG", "I Invite You"}, Case{"POR", "Eu convido"}, Case{"SPA", "¡Te invito"}}) {
        MenuRig rig;
        rig.set_lang(c.lang);
        rig.enter("rm_main_menu");
        rig.tap(440, 179);
        ASSERT_EQ(rig.system.shares.size(), 1u) << c.lang;
        const std::string& text = rig.system.shares[0];
        // Searching backwards from position 0 can only match at the very start, so a result of 0
        // means the text begins with the invitation.
        EXPECT_EQ(text.rfind(c.starts, 0), 0u) << text;
        // The steps below subtract from unsigned sizes and look at the last two characters before
        // the address. A shorter text would wrap those sums around, so the test stops here.
        ASSERT_GT(text.size(), page.size() + 2);
        EXPECT_EQ(text.substr(text.size() - page.size()), page) << text;
        const std::string before = text.substr(0, text.size() - page.size());
        EXPECT_EQ(before.back(), ' ');
        EXPECT_NE(before[before.size() - 2], ' ') << "exactly one space before the address";
        // The 13 characters are the exclamation mark, a space, the ten letters of the name and the
        // closing space. They must end the invitation in all three languages.
        EXPECT_EQ(before.substr(before.size() - 13), "! Morbrindle ") << text;
        EXPECT_EQ(rig.room(), "rm_main_menu") << "sharing keeps the menu";
    }
    // A rig that is not given a language stays at Lang::None.
    MenuRig rig;
    rig.enter("rm_main_menu");
    rig.tap(440, 179);
    EXPECT_TRUE(rig.system.shares.empty()) << "without a language nothing is shared";
}

TEST(DeveloperInfo, ItsLinksKeepTheScreenAndBothWaysBackClick) {
    MenuRig rig;
    rig.set_lang("POR");
    rig.enter("rm_main_menu");
    rig.tap(440, 133);
    ASSERT_EQ(rig.room(), "rm_developer_info");
    rig.tap(128, 192);
    rig.tap(352, 192);
    EXPECT_EQ(rig.system.links, (std::vector<std::string>{
                                    "https://play.google.com/store/apps/developer?id=TERVASK+Game+Studio",
                                    "mailto:contact@tervask.example"}));
    EXPECT_EQ(rig.room(), "rm_developer_info");
    // Drops whatever the taps before this played, so the single click counted below belongs to the
    // back key.
    rig.audio.stop_all();
    rig.back_key();
    EXPECT_EQ(rig.room(), "rm_main_menu");
    EXPECT_EQ(clicks(rig), 1) << "the back key clicks on this screen";

    MenuRig tapped;
    tapped.enter("rm_developer_info");
    tapped.tap(30, 135);
    EXPECT_EQ(tapped.room(), "rm_main_menu");
}

TEST(DeveloperInfo, TheScreenDimsToHalfAndShowsTheCreditsAndTheNotice) {
    MenuRig rig;
    rig.enter("rm_developer_info");
    rig.frames(80);
    // The fade ends as on the exit question: 0.01 a frame, stopping at 0.51, which 80 frames are
    // more than enough to reach.
    EXPECT_NEAR(rig.first<menus::obj_credits_developed_by>()->alpha, 0.51, 1e-9);
    const auto* by = rig.drawn("sp_credits_developed_by");
    ASSERT_NE(by, nullptr);
    EXPECT_EQ(by->y, 48);
    EXPECT_DOUBLE_EQ(by->xscale, 0.4);
    const auto* credits = rig.drawn("sp_credits");
    ASSERT_NE(credits, nullptr);
    EXPECT_EQ(credits->y, 114);
    EXPECT_DOUBLE_EQ(credits->xscale, 0.6);
    int notice_lines = 0;
    for (const auto& t : rig.video.texts) {
        // Keeps only the opaque white copies of lines that name the studio. The black shadows hold
        // the same text and would otherwise double the count.
        if (t.text.find("TERVASK") == std::string::npos || t.color != plat::kWhite || t.alpha != 1) continue;
        ++notice_lines;
        // Each line is shadowed like every other text: a black copy one unit lower, drawn first.
        const auto shadow = std::find_if(rig.video.texts.begin(), rig.video.texts.end(), [&](const auto& s) {
            return s.text == t.text && s.color == plat::kBlack && s.y == t.y + 1 && s.x == t.x;
        });
        ASSERT_NE(shadow, rig.video.texts.end()) << t.text;
        // Both sides are positions in the list of drawn texts, which is in drawing order. The loop
        // variable must stay a reference, since its address gives the line's own position.
        EXPECT_LT(shadow - rig.video.texts.begin(), &t - rig.video.texts.data()) << t.text;
    }
    EXPECT_EQ(notice_lines, 2);
}

} // namespace
