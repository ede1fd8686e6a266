// Every menu screen, in every language, draws its own art: each image it needs is in the built
// assets, and language-specific art follows the language.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include "menu_rig.hpp"

using menus_test::MenuRig;
using platform_fixture::Picture;
using platform_fixture::Rgb;

namespace {

// Enters menu screens in each language and checks the sprites and fonts they use against the built
// assets and against what was drawn. A table lists the art each screen owes, split into what is
// common and what belongs to one language, and a single test walks it with a new rig for each row
// and language. The later tests work on pixels: they take a painted picture of a screen or load a
// sprite's image, find the rows that hold a given colour or any ink, and compare those with
// positions worked out from sprite origins, sizes and scales.
struct Screen {
    std::string room;
    std::string settings;
    std::vector<std::string> always;                       // in every language
    std::vector<std::string> eng, por, spa;                // only in that language
};

// Builds the table once, on the first call, and hands out the same list afterwards. A row with
// empty language lists claims only that its common art is drawn. The main menu has two rows
// because a completed game adds the icon's three sprites.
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
        // Pictures 1 to 8 differ only in the number in their room and sprite names, so their rows
        // are generated. Picture 9 shows the store badge and keeps a row of its own above.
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
        // The index l picks the code here and the matching list below, so both arrays must stay in
        // the order English, Portuguese, Spanish. The 18 rows make 54 runs.
        for (int l = 0; l < 3; ++l) {
            MenuRig rig(screen.settings);
            rig.set_lang(codes[l]);
            rig.enter(screen.room);
            rig.frames(30);
            // A screen that moved on by itself would fail for each sprite it lacks. One failure is
            // reported instead, and the remaining runs go on.
            if (rig.room() != screen.room) {
                ADD_FAILURE() << screen.room << " left itself";
                continue;
            }
            const std::vector<std::string>* own[] = {&screen.eng, &screen.por, &screen.spa};
            std::vector<std::string> want = screen.always;
            want.insert(want.end(), own[l]->begin(), own[l]->end());
            for (const std::string& name : want) {
                // Asked separately from the drawing, so a failure tells an image absent from the
                // assets apart from one that is there but not drawn.
                EXPECT_GE(rig.assets().sprite(name), 0) << name << " is not in the built assets";
                EXPECT_NE(rig.drawn(name), nullptr) << screen.room << " in " << codes[l] << " does not draw " << name;
            }
            // Another language's art never shows.
            for (int other = 0; other < 3; ++other) {
                if (other == l) continue;
                for (const std::string& name : *own[other]) {
                    // A name listed for both languages is rightly on screen, so only names foreign
                    // to the current language must be absent.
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
    // Only the lookup is tested, so no room is entered. A negative id means that the built assets
    // lack the font.
    for (const char* f : {"fnt_d3", "fnt_d3_xsmall", "fnt_d3_small", "fnt_d3_medium", "fnt_d3_big", "fnt_d3_xbig",
                          "fnt_press_start_p2", "fnt_press_start_p2_medium"})
        EXPECT_GE(rig.assets().font(f), 0) << f;
}

TEST(MenuArt, WithoutALanguageTheLanguageArtIsLeftOut) {
    MenuRig rig;
    rig.enter("rm_exit_game_question");
    rig.frames(5);
    // The dimming does not depend on a language, so finding it proves that the screen was drawn
    // before absences are counted.
    EXPECT_NE(rig.drawn("sp_black_effect"), nullptr);
    for (const char* s : {"sp_exit_question", "sp_exit_yes", "sp_POR_yes", "sp_SPA_no"}) EXPECT_EQ(rig.drawn(s), nullptr) << s;
}

// The lowest row of a built sprite's image that has any ink in it; -1 when it is empty.
int lowest_inked_row(const plat::Manifest& assets, const std::string& sprite) {
    const int id = assets.sprite(sprite);
    // The id becomes an unsigned index below, where a negative one would turn into a huge number.
    if (id < 0) return -1;
    SDL_Surface* loaded = IMG_Load((assets.dir() / assets.sprites()[static_cast<std::size_t>(id)].image).string().c_str());
    if (!loaded) return -1;
    // In this format the four bytes of a pixel lie in the order red, green, blue, alpha on either
    // byte order, so byte 3 is the alpha whatever the file held.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    // The conversion makes a separate surface, so the loaded one is released here, before the
    // result is tested, and does not leak when the conversion failed.
    SDL_FreeSurface(loaded);
    if (!rgba) return -1;
    int lowest = -1;
    for (int y = 0; y < rgba->h; ++y) {
        // Steps by pitch and not by width times 4, because SDL may pad the end of a row.
        const auto* row = static_cast<const unsigned char*>(rgba->pixels) + y * rgba->pitch;
        // Rows are visited from the top down, so the last assignment names the lowest inked row.
        // Faint pixels count as well: anything but zero alpha is ink.
        for (int x = 0; x < rgba->w; ++x)
            if (row[x * 4 + 3] != 0) lowest = y;
    }
    SDL_FreeSurface(rgba);
    return lowest;
}

// Rows (in overlay units) of the pixels of one colour inside an overlay rectangle of a picture
// painted at twice the overlay's size.
struct Rows {
    // Starts out inverted, so any() is false until a pixel is found. After that bottom exceeds
    // top, because a pixel's lower edge lies below its upper one.
    double top = 1e9, bottom = -1e9;
    bool any() const { return bottom >= top; }
};
// Matches the colour exactly, so the blended pixels on the edges of letters are not counted. The
// rectangle must lie inside the picture, and its right and lower limits are excluded.
Rows rows_of(const Picture& p, Rgb colour, double x0, double y0, double x1, double y1) {
    Rows r;
    // Picture pixels per overlay unit: 2 for a picture 960 wide.
    const double k = p.width() / 480.0;
    for (int y = static_cast<int>(y0 * k); y < static_cast<int>(y1 * k); ++y)
        for (int x = static_cast<int>(x0 * k); x < static_cast<int>(x1 * k); ++x)
            if (p.at(x, y) == colour) {
                // The upper edge of the pixel goes into top and its lower edge into bottom. At a
                // scale of 2, a single hit in row 300 gives 150 and 150.5.
                r.top = std::min(r.top, y / k);
                r.bottom = std::max(r.bottom, (y + 1) / k);
            }
    return r;
}

TEST(MenuArt, TheStartCaptionSitsInTheMiddleOfItsRibbonInEveryLanguage) {
    MenuRig rig;
    const plat::SpriteInfo& ribbon = rig.assets().sprites()[static_cast<std::size_t>(rig.assets().sprite("sp_play_button"))];
    // The ribbon is drawn unscaled with its origin at y 169, so its upper edge lies yorigin above
    // that.
    const double top = 169 - ribbon.yorigin, bottom = top + ribbon.height;
    for (int lang = 1; lang <= 3; ++lang) {
        // Frame 100: the caption has come up to full opacity, so its letters are pure white.
        const Picture p = menus_test::picture_of("rm_main_menu", "[language]\nset=" + std::to_string(lang) + "\n", 100);
        ASSERT_TRUE(p.ok());
        // The search stays in a window around the ribbon, since white pixels elsewhere on the menu
        // would stretch the result.
        const Rows ink = rows_of(p, platform_fixture::kWhitePx, 130, 145, 350, 210);
        // With nothing found the limits are still plus and minus 1e9, and the comparisons below
        // would mean nothing.
        ASSERT_TRUE(ink.any()) << "language " << lang;
        EXPECT_GE(ink.top, top) << "language " << lang << ": the caption rises out of its ribbon";
        EXPECT_LE(ink.bottom, bottom) << "language " << lang << ": the caption hangs below its ribbon";
        // The middle of the ink may differ from the ribbon's by 2.5 units, which leaves room for
        // letters such as Ç that reach below the line.
        EXPECT_NEAR((ink.top + ink.bottom) / 2, (top + bottom) / 2, 2.5) << "language " << lang;
    }
}

TEST(MenuArt, TheStudiosNameIsNotCutOffByItsFrameOrHiddenUnderTheCreditsPanel) {
    MenuRig rig;
    const plat::Manifest& m = rig.assets();
    const plat::SpriteInfo& by = m.sprites()[static_cast<std::size_t>(m.sprite("sp_credits_developed_by"))];
    const plat::SpriteInfo& panel = m.sprites()[static_cast<std::size_t>(m.sprite("sp_credits"))];
    const int lowest = lowest_inked_row(m, "sp_credits_developed_by");
    ASSERT_GE(lowest, 0);
    // At least one clear row has to remain: ink in the very last row could not be told from
    // lettering that was cut off.
    EXPECT_LT(lowest, by.height - 1) << "the lettering runs into the bottom edge of its image";
    // Drawn at (240, 48) at 0.4, under the panel drawn at (240, 114) at 0.6.
    const double ink_bottom = 48 + (lowest + 1 - by.yorigin) * 0.4;
    const double panel_top = 114 - panel.yorigin * 0.6;
    EXPECT_LE(ink_bottom, panel_top);
}

TEST(MenuArt, TheBadgesCreditLineStandsClearOfTheShelfsDarkEdge) {
    const Picture p = menus_test::picture_of("rm_get_our_another_title_img_9", "[language]\nset=1\n", 40);
    ASSERT_TRUE(p.ok());
    const Rows letters = rows_of(p, platform_fixture::kBlackPx, 60, 240, 420, 270);
    const Rows edge = rows_of(p, Rgb{0x4a, 0x4a, 0x6e}, 60, 240, 420, 270);
    ASSERT_TRUE(letters.any());
    // If the dark colour does not occur in this strip there is nothing to collide with, and the
    // letters alone are enough to pass.
    if (edge.any()) {
        // Equality passes: letters may touch the edge but not overlap it.
        EXPECT_LE(letters.bottom, edge.top) << "the letters' tails sink into the dark edge";
    }
}

} // namespace
