// Every menu screen, in every language, draws its own art: each image it needs is in the built
// assets, and language-specific art follows the language.
#include <gtest/gtest.h>

#include "menu_rig.hpp"

using menus_test::MenuRig;

namespace {

struct Screen {
    std::string room;
    std::string settings;
    std::vector<std::string> always;                       // in every language
    std::vector<std::string> eng, por, spa;                // only in that language
};

const std::vector<Screen>& screens() {
    static const std::vector<Screen> list = [] {
        std::vector<Screen> s = {
            {"rm_main_menu", "", {"sp_black_effect", "sp_play_button", "sp_title", "sp_main_menu_animation", "sp_box",
                                  "sp_box_eyes", "sp_language_button", "sp_language_button_glow", "sp_sound_button",
                                  "sp_sound_button_glow", "sp_developer_info_button", "sp_developer_info_button_glow",
                                  "sp_share_button", "sp_share_button_glow", "sp_object128"}, {}, {}, {}},
            {"rm_main_menu", "[game]\nstatus=1\n", {"sp_KVT_icon_back", "sp_KVT_icon", "sp_KVT_text"}, {}, {}, {}},
            {"rm_choose_lang", "", {"sp_black_effect", "sp_ENG", "sp_POR", "sp_SPA"}, {}, {}, {}},
            {"rm_choose_lang_menu_button_here", "", {"sp_ENG", "sp_POR", "sp_SPA", "sp_nav_button"}, {}, {}, {}},
            {"rm_exit_game_question", "", {"sp_black_effect"}, {"sp_exit_question", "sp_exit_yes", "sp_exit_no"},
             {"sp_POR_exit_question", "sp_POR_yes", "sp_POR_no"}, {"sp_SPA_exit_question", "sp_SPA_yes", "sp_SPA_no"}},
            {"rm_developer_info", "", {"sp_black_effect", "sp_credits_developed_by", "sp_credits", "sp_more_games",
                                       "sp_contact_us", "sp_nav_button"}, {}, {}, {}},
            {"rm_like_question", "", {"sp_black_effect"}, {"sp_like_question", "sp_exit_yes", "sp_exit_no"},
             {"sp_POR_rate_us_question_part_1", "sp_POR_yes", "sp_POR_no"},
             {"sp_SPA_rate_us_question_part_1", "sp_SPA_yes", "sp_SPA_no"}},
            {"rm_rate_us", "", {"sp_black_effect", "sp_star"}, {"sp_rate_us_question", "sp_sure", "sp_later", "sp_contact_us"},
             {"sp_POR_rate_us_question_part_1", "sp_POR_rate_us_question_part_2", "sp_POR_sure", "sp_POR_later",
              "sp_POR_contact_us_rate_us"},
             {"sp_SPA_rate_us_question_part_1", "sp_SPA_rate_us_question_part_2", "sp_SPA_sure", "sp_SPA_later",
              "sp_SPA_contact_us_rate_us"}},
            {"rm_get_our_another_title", "", {"sp_black_effect", "sp_KVT_icon_back_glow", "sp_KVT_icon", "sp_nav_button"},
             {}, {}, {}},
            {"rm_get_our_another_title_img_9", "", {"sp_KVT_icon_back_glow", "sp_KVT_icon", "sp_google_play_badge",
                                                    "sp_google_play_badge_background", "sp_nav_button"}, {}, {}, {}},
        };
        for (int n = 1; n <= 8; ++n)
            s.push_back({"rm_get_our_another_title_img_" + std::to_string(n), "",
                         {"sp_KVT_img_glow", "sp_KVT_img_" + std::to_string(n), "sp_nav_button"}, {}, {}, {}});
        return s;
    }();
    return list;
}

TEST(MenuArt, EveryScreenDrawsItsArtInEveryLanguage) {
    const char* codes[] = {"ENG", "POR", "SPA"};
    for (const Screen& screen : screens()) {
        for (int l = 0; l < 3; ++l) {
            MenuRig rig(screen.settings);
            rig.set_lang(codes[l]);
            rig.enter(screen.room);
            rig.frames(30);
            if (rig.room() != screen.room) {
                ADD_FAILURE() << screen.room << " left itself";
                continue;
            }
            const std::vector<std::string>* own[] = {&screen.eng, &screen.por, &screen.spa};
            std::vector<std::string> want = screen.always;
            want.insert(want.end(), own[l]->begin(), own[l]->end());
            for (const std::string& name : want) {
                EXPECT_GE(rig.assets().sprite(name), 0) << name << " is not in the built assets";
                EXPECT_NE(rig.drawn(name), nullptr) << screen.room << " in " << codes[l] << " does not draw " << name;
            }
            // Another language's art never shows.
            for (int other = 0; other < 3; ++other) {
                if (other == l) continue;
                for (const std::string& name : *own[other]) {
                    const bool shared = std::find(own[l]->begin(), own[l]->end(), name) != own[l]->end();
                    if (shared) continue;
                    EXPECT_EQ(rig.drawn(name), nullptr) << screen.room << " in " << codes[l] << ": " << name;
                }
            }
            for (const auto& t : rig.video.texts)
                EXPECT_GE(t.font, 0) << screen.room << ": \"" << t.text << "\" has no font";
        }
    }
}

TEST(MenuArt, TheFontsTheMenusWriteWithAreInTheBuiltAssets) {
    MenuRig rig;
    for (const char* f : {"fnt_d3", "fnt_d3_xsmall", "fnt_d3_small", "fnt_d3_medium", "fnt_d3_big", "fnt_d3_xbig",
                          "fnt_press_start_p2", "fnt_press_start_p2_medium"})
        EXPECT_GE(rig.assets().font(f), 0) << f;
}

TEST(MenuArt, WithoutALanguageTheLanguageArtIsLeftOut) {
    MenuRig rig;
    rig.enter("rm_exit_game_question");
    rig.frames(5);
    EXPECT_NE(rig.drawn("sp_black_effect"), nullptr);
    for (const char* s : {"sp_exit_question", "sp_exit_yes", "sp_POR_yes", "sp_SPA_no"}) EXPECT_EQ(rig.drawn(s), nullptr) << s;
}

} // namespace
