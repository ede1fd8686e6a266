// The completion screen after a level and the thank-you note after the last one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "progression/thank_you.hpp"
#include "progression/transition.hpp"
#include "screen_machine.hpp"

using progression_test::ScreenMachine;

namespace {

// Puts the actors into their rooms by hand in place of the maps. The completion screen and the
// note share this list, and each test picks its room when it starts the machine.
std::vector<eng::RoomDef> transition_rooms() {
    std::vector<eng::RoomDef> rooms = ScreenMachine::game_rooms();
    ScreenMachine::place(rooms, "rm_level_transition", "obj_level_change_transition_bar");
    ScreenMachine::place(rooms, "rm_level_transition", "obj_box_level_change");
    ScreenMachine::place(rooms, "rm_thank_you", "obj_thank_you_note");
    return rooms;
}

// One expected text. The tables fill it by position, so the order of the fields matters.
struct Text {
    std::string font;
    double x, y;
    std::string text;
    plat::Color color;
    double alpha;
};

// Compares in drawing order, so a shadow drawn over its text would fail. The size check leaves
// this helper at once on a mismatch, which keeps the loop from reading past the shorter list, but
// the calling test goes on.
void expect_texts(const ScreenMachine& m, const std::vector<Text>& want, const std::string& what) {
    ASSERT_EQ(m.video.texts.size(), want.size()) << what;
    for (std::size_t i = 0; i < want.size(); ++i) {
        const progression_test::DrawnText& t = m.video.texts[i];
        const Text& w = want[i];
        EXPECT_EQ(t.text, w.text) << what << " text " << i;
        EXPECT_EQ(m.font_name(t.font), w.font) << what << " " << w.text;
        EXPECT_DOUBLE_EQ(t.x, w.x) << what << " " << w.text;
        EXPECT_DOUBLE_EQ(t.y, w.y) << what << " " << w.text;
        EXPECT_EQ(t.style.color, w.color) << what << " " << w.text;
        // Alpha is built up in small steps, so it gets a tolerance where positions are compared as
        // exact doubles.
        EXPECT_NEAR(t.style.alpha, w.alpha, 1e-9) << what << " " << w.text;
    }
}

const plat::Color kGrey{0x80, 0x80, 0x80};
const plat::Color kBlack = plat::kBlack, kWhite = plat::kWhite;

TEST(LevelTransition, NamesTheFinishedAndTheUnlockedLevel) {
    struct Case {
        const char* lang;
        int last_level;
        std::vector<Text> texts;
    };
    const char* big = "fnt_d3_big";
    const char* big_lat = "fnt_press_start_p2_medium_LEVEL";
    const char* small = "fnt_d3_xsmall";
    const char* small_lat = "fnt_press_start_p2_medium";
    // The finished level is last_level minus 7 and the unlocked one follows it: 12 gives 5 and 6.
    // Each full row lists two faint grey words, two black texts, then the same two in white 2
    // units higher, so the black reads as a shadow. The row with 16 covers the step from one digit
    // to two, and 27 is level 20, where the home word replaces a next level. An unknown language
    // or a last_level below the levels draws no text.
    const std::vector<Case> cases = {
        {"ENG", 12,
         {{big, 65, -3, "COMPLETED", kGrey, 0.5}, {big, 164, 226, "UNLOCKED", kGrey, 0.5},
          {small, 80, 7, "LEVEL 5", kBlack, 1}, {small, 305, 243, "LEVEL 6", kBlack, 1},
          {small, 80, 5, "LEVEL 5", kWhite, 1}, {small, 305, 241, "LEVEL 6", kWhite, 1}}},
        {"ENG", 16,
         {{big, 65, -3, "COMPLETED", kGrey, 0.5}, {big, 164, 226, "UNLOCKED", kGrey, 0.5},
          {small, 80, 7, "LEVEL 9", kBlack, 1}, {small, 305, 243, "LEVEL 10", kBlack, 1},
          {small, 80, 5, "LEVEL 9", kWhite, 1}, {small, 305, 241, "LEVEL 10", kWhite, 1}}},
        {"POR", 12,
         {{big_lat, 73, 6, "COMPLETADO", kGrey, 0.5}, {big_lat, 85, 240, "DESBLOQUEADO", kGrey, 0.5},
          {small_lat, 80, 13, "NÍVEL 5", kBlack, 1}, {small_lat, 285, 244, "NÍVEL 6", kBlack, 1},
          {small_lat, 80, 11, "NÍVEL 5", kWhite, 1}, {small_lat, 285, 242, "NÍVEL 6", kWhite, 1}}},
        {"SPA", 12,
         {{big_lat, 73, 6, "TERMINADO", kGrey, 0.5}, {big_lat, 85, 240, "DESBLOQUEADO", kGrey, 0.5},
          {small_lat, 80, 13, "NIVEL 5", kBlack, 1}, {small_lat, 285, 244, "NIVEL 6", kBlack, 1},
          {small_lat, 80, 11, "NIVEL 5", kWhite, 1}, {small_lat, 285, 242, "NIVEL 6", kWhite, 1}}},
        {"ENG", 27,
         {{big, 65, -3, "COMPLETED", kGrey, 0.5}, {big, 282, 226, "HOME", kGrey, 0.5},
          {small, 80, 7, "LEVEL 20", kBlack, 1}, {small, 335, 243, "HOME", kBlack, 1},
          {small, 80, 5, "LEVEL 20", kWhite, 1}, {small, 335, 241, "HOME", kWhite, 1}}},
        {"POR", 27,
         {{big_lat, 73, 6, "COMPLETADO", kGrey, 0.5}, {big_lat, 299, 239, "CASA", kGrey, 0.5},
          {small_lat, 80, 13, "NÍVEL 20", kBlack, 1}, {small_lat, 335, 243, "CASA", kBlack, 1},
          {small_lat, 80, 11, "NÍVEL 20", kWhite, 1}, {small_lat, 335, 241, "CASA", kWhite, 1}}},
        {"SPA", 27,
         {{big_lat, 73, 6, "TERMINADO", kGrey, 0.5}, {big_lat, 299, 239, "CASA", kGrey, 0.5},
          {small_lat, 80, 13, "NIVEL 20", kBlack, 1}, {small_lat, 335, 243, "CASA", kBlack, 1},
          {small_lat, 80, 11, "NIVEL 20", kWhite, 1}, {small_lat, 335, 241, "CASA", kWhite, 1}}},
        {"", 12, {}},
        {"ENG", 3, {}}, // no level: no text
    };
    for (const Case& c : cases) {
        ScreenMachine m;
        m.globals.lang = shell::lang_from_code(c.lang);
        m.globals.last_level = c.last_level;
        m.start(transition_rooms(), "rm_level_transition");
        // Twice the 20 frames that the fade needs at 0.05 a frame, so the alphas in the table are
        // final values.
        m.run(40);
        expect_texts(m, c.texts, std::string(c.lang) + " " + std::to_string(c.last_level));
        for (const auto& t : m.video.texts) {
            EXPECT_EQ(t.style.halign, plat::HAlign::Left);
            EXPECT_EQ(t.style.valign, plat::VAlign::Top);
        }
    }
}

TEST(LevelTransition, FadesInUnderTheDimmingAndTheBanner) {
    ScreenMachine m;
    m.globals.lang = shell::lang_from_code("ENG");
    m.globals.last_level = 10;
    m.start(transition_rooms(), "rm_level_transition");
    // Four steps of 0.05 make 0.2 for the dimming, the banner and the text alike. The last text is
    // a white one, which goes on to full strength.
    m.run(4);
    EXPECT_NEAR(m.last_sprite("sp_black_effect")->alpha, 0.2, 1e-9);
    EXPECT_NEAR(m.last_sprite("sp_room_change_transition")->alpha, 0.2, 1e-9);
    EXPECT_NEAR(m.video.texts.back().style.alpha, 0.2, 1e-9);
    // At 40 frames in all, the dimming has stopped at 0.7 while the banner has gone on to 1.
    m.run(36);
    EXPECT_NEAR(m.last_sprite("sp_black_effect")->alpha, 0.7, 1e-9);
    auto banner = m.last_sprite("sp_room_change_transition");
    EXPECT_DOUBLE_EQ(banner->alpha, 1);
    EXPECT_DOUBLE_EQ(banner->x, 240);
    EXPECT_DOUBLE_EQ(banner->y, 135);
}

TEST(LevelTransition, LeadsOnAfterSixSecondsToTheScreenOfTheUnlockedLevel) {
    struct Case {
        int last_level;
        const char* room;
    };
    // The screen is chosen by the unlocked level, last_level minus 6: 12 opens level 6 on screen 1
    // and 13 opens level 7 on screen 2. The locked preview goes by the level itself, so there 13
    // still leads to screen 1.
    const std::vector<Case> cases = {{8, "rm_level_select_screen_1"},  {12, "rm_level_select_screen_1"},
                                     {13, "rm_level_select_screen_2"}, {18, "rm_level_select_screen_2"},
                                     {19, "rm_level_select_screen_3"}, {24, "rm_level_select_screen_3"},
                                     {25, "rm_level_select_screen_4"}, {26, "rm_level_select_screen_4"},
                                     {27, "rm_thank_you"}};
    for (const Case& c : cases) {
        ScreenMachine m;
        m.globals.last_level = c.last_level;
        m.start(transition_rooms(), "rm_level_transition");
        // Six seconds are 360 frames; the check one frame earlier rules out an early change.
        m.run(359);
        EXPECT_EQ(m.room_name(), "rm_level_transition") << c.last_level;
        m.run(1);
        EXPECT_EQ(m.room_name(), c.room) << "last_level " << c.last_level;
    }
}

TEST(LevelTransition, TheBoxFallsRunsAlongTheBannerAndFallsAgain) {
    ScreenMachine m;
    m.start(transition_rooms(), "rm_level_transition");
    // The pointer is kept over all the runs below. They add up to 35 + 267 + 10 = 312 frames,
    // which stays under the 360 after which the room changes.
    auto* box = m.world->first<progression::obj_box_level_change>();
    ASSERT_NE(box, nullptr);
    EXPECT_DOUBLE_EQ(box->x, 40);
    EXPECT_DOUBLE_EQ(box->y, 4);
    // The first fall covers 140 units in these 35 frames, from 4 to 144, and leaves the box with
    // its sideways speed already set.
    m.run(35);
    EXPECT_DOUBLE_EQ(box->y, 144);
    EXPECT_EQ(box->change_direction, 0);
    EXPECT_DOUBLE_EQ(box->hspeed, 1.5);
    // 267 frames at 1.5 are 400.5 units, which takes x from 40 to 440.5. The falling speed is set
    // by now, but y has not moved yet.
    m.run(267);
    EXPECT_DOUBLE_EQ(box->x, 440.5);
    EXPECT_DOUBLE_EQ(box->y, 144);
    EXPECT_DOUBLE_EQ(box->vspeed, 3);
    // Ten frames at 3 add 30 to y, and the unchanged x shows that the sideways run has ended.
    m.run(10);
    EXPECT_DOUBLE_EQ(box->x, 440.5);
    EXPECT_DOUBLE_EQ(box->y, 174);
    auto* eyes = m.world->first<progression::obj_box_eye_level_change>();
    ASSERT_NE(eyes, nullptr);
    EXPECT_DOUBLE_EQ(eyes->x, 440.5);
    // The box stood at 174 - 3 = 171 before its last move, and one more unit makes 172. Placing
    // the eyes after the move would give 175.
    EXPECT_DOUBLE_EQ(eyes->y, 172) << "one unit under the box as it stood before it moved";
}

TEST(LevelTransition, InputChangesNothing) {
    ScreenMachine m;
    m.globals.last_level = 12;
    m.start(transition_rooms(), "rm_level_transition");
    // Fifty taps and one key tap at two frames each use 102 frames, which the next run takes off
    // the 359.
    for (int f = 0; f < 50; ++f) m.tap(240, 135);
    m.key_tap(plat::Key::Back);
    m.run(359 - 102);
    EXPECT_EQ(m.room_name(), "rm_level_transition");
    m.run(1);
    EXPECT_EQ(m.room_name(), "rm_level_select_screen_1");
}

// --- The thank-you note ---

TEST(ThankYouNote, ReturnsToTheMainMenuAfter23SecondsWhateverThePlayerDoes) {
    ScreenMachine m;
    m.globals.lang = shell::lang_from_code("ENG");
    m.start(transition_rooms(), "rm_thank_you");
    // The taps wander from x 40 to 139, so the result does not rest on a single spot.
    for (int f = 0; f < 100; ++f) m.tap(40.0 + f, 135);
    for (plat::Key k : {plat::Key::Back, plat::Key::Enter, plat::Key::Space, plat::Key::Escape}) m.key_tap(k);
    // 100 taps and 4 keys at two frames each are 208 frames. Of the 1380 in 23 seconds, this run
    // stops one short.
    m.run(23 * 60 - 1 - 208);
    EXPECT_EQ(m.room_name(), "rm_thank_you");
    m.run(1);
    EXPECT_EQ(m.room_name(), "rm_main_menu");
}

TEST(ThankYouNote, SpeaksEachLanguage) {
    const char* big = "fnt_d3_big";
    const char* big_lat = "fnt_press_start_p2_medium_LEVEL";
    const char* note = "fnt_press_start_p2_medium";
    // The pieces join into one string, expected as a single wrapped text; the English note is
    // expected as separate lines, each with its own y.
    const std::string por = "Parabéns! Você completou com sucesso o jogo. Nós apreciamos a sua empresa ao longo da "
                            "jornada. Obrigado por jogar o nosso jogo.";
    const std::string spa = "¡Felicidades! Has completado con éxito el juego. Disfrutamos de su compañía a lo largo "
                            "del viaje. Gracias por jugar nuestro juego.";
    const std::string sig = "- Orlund, TERVASK Game Studio";
    struct Case {
        const char* lang;
        std::vector<Text> texts;
    };
    std::vector<Text> english = {{big, 240, 20, "Congratulations", kGrey, 0.5},
                                 {big, 240, 120, "Thank You", kGrey, 0.5},
                                 {big, 240, 200, "Love", kGrey, 0.5}};
    // The y of each white line with its text. The comparison is exact, so even the space at the
    // end of the first line counts.
    const std::vector<std::pair<double, std::string>> lines = {{40, "Congratulations! You Have "},
                                                               {60, "Successfully Completed The"},
                                                               {80, "Game. We Enjoyed Your Company"},
                                                               {100, "Thoughout The Journey."},
                                                               {160, "Thank You For Playing Our Game."},
                                                               {180, "- Orlund, TERVASK Game"},
                                                               {200, "Studio"}};
    // All the shadows come first, 2 units lower, and then all the white lines. Joining the two
    // loops would alternate them and no longer match the drawing order. With the three grey words
    // this makes 17 texts.
    for (const auto& [y, text] : lines) english.push_back({"fnt_d3_xsmall", 240, y + 2, text, kBlack, 1});
    for (const auto& [y, text] : lines) english.push_back({"fnt_d3_xsmall", 240, y, text, kWhite, 1});
    const std::vector<Case> cases = {
        {"ENG", english},
        {"POR",
         {{big_lat, 240, 20, "Parabéns!", kGrey, 0.5}, {big_lat, 240, 120, "Obrigado", kGrey, 0.5},
          {big_lat, 240, 200, "Ame", kGrey, 0.5}, {note, 240, 102, por, kBlack, 1}, {note, 240, 226, sig, kBlack, 1},
          {note, 240, 100, por, kWhite, 1}, {note, 240, 224, sig, kWhite, 1}}},
        {"SPA",
         {{big_lat, 240, 20, "Felicidades!", kGrey, 0.5}, {big_lat, 240, 120, "Gracias", kGrey, 0.5},
          {big_lat, 240, 200, "Amor", kGrey, 0.5}, {note, 240, 102, spa, kBlack, 1}, {note, 240, 226, sig, kBlack, 1},
          {note, 240, 100, spa, kWhite, 1}, {note, 240, 224, sig, kWhite, 1}}},
        {"", {}},
    };
    for (const Case& c : cases) {
        ScreenMachine m;
        m.globals.lang = shell::lang_from_code(c.lang);
        m.start(transition_rooms(), "rm_thank_you");
        // Past the 100 frames of the fade, so the full alphas can be compared.
        m.run(150);
        expect_texts(m, c.texts, c.lang);
        for (const auto& t : m.video.texts) {
            EXPECT_EQ(t.style.halign, plat::HAlign::Center);
            EXPECT_EQ(t.style.valign, plat::VAlign::Middle);
        }
        EXPECT_NEAR(m.last_sprite("sp_black_effect")->alpha, 0.7, 1e-9) << "only the dimming, whatever the language";
        // Made into strings because comparing the bare pointers would not compare the letters.
        if (std::string(c.lang) == "POR" || std::string(c.lang) == "SPA") {
            // Index 3 is the shadow of the long message, the first text after the three grey
            // words. It wraps at 400, while the grey words have the wider limit of 700.
            EXPECT_DOUBLE_EQ(m.video.texts[3].style.wrap_width, 400);
            EXPECT_DOUBLE_EQ(m.video.texts[3].style.line_sep, 25);
            EXPECT_DOUBLE_EQ(m.video.texts[0].style.wrap_width, 700);
        }
    }
}

TEST(ThankYouNote, FadesInOverAHundredFrames) {
    ScreenMachine m;
    m.globals.lang = shell::lang_from_code("ENG");
    m.start(transition_rooms(), "rm_thank_you");
    m.run(30);
    // The fade adds 0.01 a frame. The grey word in front and the white line at the back are equal
    // at 30 frames, as neither has reached its own limit.
    EXPECT_NEAR(m.video.texts.front().style.alpha, 0.3, 1e-9);
    EXPECT_NEAR(m.video.texts.back().style.alpha, 0.3, 1e-9);
    // At 100 frames the grey word has been held at 0.5 since frame 50, and the white line has just
    // reached 1.
    m.run(70);
    EXPECT_NEAR(m.video.texts.front().style.alpha, 0.5, 1e-9);
    EXPECT_NEAR(m.video.texts.back().style.alpha, 1, 1e-9);
    EXPECT_NEAR(m.last_sprite("sp_black_effect")->alpha, 0.7, 1e-9);
}

} // namespace
