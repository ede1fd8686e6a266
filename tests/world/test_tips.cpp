// Tips: every text in every language, set where it belongs, fading in and out with the box's
// visits, the heading held faint, and the chime once per arrival.
#include "engine/real.hpp"
#include "world/test_pieces_fixture.hpp"
#include "world/tips.hpp"

namespace pieces_tests {
namespace {

// One printed line. A hint that takes two lines on screen is two of these, not one text with a
// break in it.
struct Line {
    std::string text;
    double dx, dy;
};

// What one kind of tip shows in one language. The number of entries in hint sets how many draws
// the test expects, since each line is printed twice.
struct Expected {
    const char* kind;
    const char* lang;
    Line heading;
    std::vector<Line> hint;
    double wrap;
};

// Copied from the game's design, word for word.
const std::vector<Expected> kTexts = {
    {"obj_tip_level_1_tip_1", "ENG", {"The Milky-Stones", 25, -35}, {{"Collect all Milky-Stones to exit level", 25, -20}}, 300},
    {"obj_tip_level_1_tip_1", "POR", {"Pedras leitosas", 70, -25}, {{"Colete todas as pedras-leitosas para sair do nível", 65, -20}}, 600},
    {"obj_tip_level_1_tip_1", "SPA", {"Piedras de leche", 77, -30},
     {{"Recoge todas las piedras de la leche", 35, -28}, {"para completar el nivel.", 35, -18}}, 600},
    {"obj_tip_level_1_tip_2", "ENG", {"Climb the ladder", 0, -35}, {{"Press 'ladder' button to climb the ladder", 0, -20}}, 300},
    {"obj_tip_level_1_tip_2", "POR", {"Escada de Subida", 0, -25}, {{"Pressione o botão 'escada' para subir a escada", 0, -20}}, 600},
    {"obj_tip_level_1_tip_2", "SPA", {"Escalera de escalada", 0, -25}, {{"Presiona el botón 'Escalera' para subir la escalera", 0, -20}}, 600},
    {"obj_tip_level_1_tip_3", "ENG", {"Open the exit gate", -60, -35}, {{"Exit gate will open after collecting", -60, -28}, {"all the Milky-Stones", -60, -18}}, 300},
    {"obj_tip_level_1_tip_3", "POR", {"Open the exit gate", -60, -35}, {{"Exit gate will open after collecting", -60, -28}, {"all the Milky-Stones", -60, -18}}, 300},
    {"obj_tip_level_1_tip_3", "SPA", {"Open the exit gate", -60, -35}, {{"Exit gate will open after collecting", -60, -28}, {"all the Milky-Stones", -60, -18}}, 300},
    {"obj_tip_level_1_tip_4", "ENG", {"Exit the level!", -60, -35}, {{"Slide yourself down to exit the level", -60, -20}}, 300},
    {"obj_tip_level_1_tip_4", "POR", {"Complete o nível", -70, -23}, {{"Deslize-se para baixo para completar o nível", -100, -15}}, 600},
    {"obj_tip_level_1_tip_4", "SPA", {"Salir del nivel", -70, -23}, {{"Deslízate hacia abajo para completar el nivel", -100, -15}}, 600},
    {"obj_tip_level_2_tip_1", "ENG", {"Watch your breath", 35, -35}, {{"Watch your breath underwater", 35, -20}}, 300},
    {"obj_tip_level_2_tip_1", "POR", {"Observe sua respiração", 55, -25}, {{"Observe sua respiração debaixo d'água", 75, -20}}, 300},
    {"obj_tip_level_2_tip_1", "SPA", {"Cuida tu aliento", 55, -25}, {{"Mira tu aliento bajo el agua", 75, -20}}, 300},
    {"obj_tip_level_2_tip_2", "ENG", {"Slide down", 0, -35}, {{"Slide down to go through narrow paths", 0, -20}}, 300},
    {"obj_tip_level_2_tip_2", "POR", {"Deslize para baixo", 0, -25}, {{"Deslize para baixo para percorrer caminhos estreitos", -15, -20}}, 600},
    {"obj_tip_level_2_tip_2", "SPA", {"Bajar deslizándose", 0, -25}, {{"Deslízate hacia abajo para recorrer caminos estrechos.", -17, -20}}, 600},
    {"obj_tip_level_2_tip_3", "ENG", {"Black hurts", 25, -35}, {{"Everything which glows black,", 25, -28}, {"will hurt you!", 25, -18}}, 300},
    {"obj_tip_level_2_tip_3", "POR", {"O Preto dói", 0, -25}, {{"Tudo o que brilha em preto,", -5, -28}, {"vai te machucar!", -5, -18}}, 600},
    {"obj_tip_level_2_tip_3", "SPA", {"Negro duele", 0, -25}, {{"¡Todo lo que brille negro,", -5, -28}, {"te hará daño!", -5, -18}}, 600},
    {"obj_tip_level_2_tip_4", "ENG", {"Black hurts", 25, -35}, {{"Remember, Glowing black will hurt you!", 25, -20}}, 300},
    {"obj_tip_level_2_tip_4", "POR", {"Preto ferido", 25, -25}, {{"Tudo o que brilha em preto, vai te machucar!", 25, -20}}, 600},
    {"obj_tip_level_2_tip_4", "SPA", {"Negro herido", 25, -25}, {{"Recuerda, ¡el negro resplandeciente te hará daño!", 25, -20}}, 600},
    {"obj_tip_level_3_tip_1", "ENG", {"The Switches", 110, -35}, {{"Slide over the switch to turn it green", 110, -20}}, 300},
    {"obj_tip_level_3_tip_1", "POR", {"Os interruptores", 130, -25}, {{"Deslize por cima do interruptor para o tornar verde", 130, -20}}, 600},
    {"obj_tip_level_3_tip_1", "SPA", {"Los interruptores", 130, -25}, {{"Desliza sobre el interruptor para encenderlo", 130, -20}}, 600},
    {"obj_tip_level_6_tip_1", "ENG", {"Eye on breath", 25, -35}, {{"Keep an eye on your breath!", 25, -20}}, 300},
    {"obj_tip_level_6_tip_1", "POR", {"Olho na respiração", 45, -25}, {{"Fique de olho na sua respiração!", 25, -20}}, 300},
    {"obj_tip_level_6_tip_1", "SPA", {"Ojo aliento", 45, -25}, {{"¡Mantenga un ojo en su respiración!", 25, -20}}, 300},
    {"obj_tip", "ENG", {"Don't stay in the water!", 0, -35}, {{"Don't stay in the water!", 0, -20}}, 300},
    {"obj_tip", "POR", {"Don't stay in the water!", 0, -35}, {{"Don't stay in the water!", 0, -20}}, 300},
    {"obj_tip", "SPA", {"Don't stay in the water!", 0, -35}, {{"Don't stay in the water!", 0, -20}}, 300},
    {"obj_dialog_test", "ENG", {"Don't stay in the water!", 0, -35}, {{"Don't stay in the water!", 0, -20}}, 300},
    {"obj_dialog_test", "POR", {"Don't stay in the water!", 0, -35}, {{"Don't stay in the water!", 0, -20}}, 300},
    {"obj_dialog_test", "SPA", {"Don't stay in the water!", 0, -35}, {{"Don't stay in the water!", 0, -20}}, 300},
};

// The sign's place in the test room. The box counts as inside the tip's area at x 208 and as
// outside at x 400.
constexpr double kTipX = 200, kTipY = 176;

// Counts characters, not bytes, so that accented texts get their true width. In UTF-8 each byte
// after the first of a character has 10 as its top bits, and those are left out: "nível" has 6
// bytes, the í taking two, and gives 5. The text has to be valid UTF-8.
double letters(const std::string& utf8) {
    double n = 0;
    for (const char c : utf8) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}
constexpr plat::Color kGrey{0x80, 0x80, 0x80};

// The kinds whose text is the same in all three languages. They use the English fonts whatever the
// language is, and they speak even when none is chosen. A kind added here must meet both rules, as
// the tests below rely on them.
bool every_language(const std::string& kind) {
    return kind == "obj_tip_level_1_tip_3" || kind == "obj_tip" || kind == "obj_dialog_test";
}

// Holds one tip on a floor with the box inside or outside its area. Moving the box in or out and
// then running frames drives the fade, the chime and the texts. The tip pointer belongs to the
// room that start_tip built last, so call start_tip before reading it and again for each new kind.
class Tips : public PiecesTest {
protected:
    // The tip on the floor; the box either inside its area or well away from it.
    void start_tip(const std::string& kind, bool box_inside = true) {
        // The box is placed standing on the floor, so it stays at the tip's height and its x alone
        // decides whether it is inside.
        start({placed("obj_ground_collision", 0, kFloor, 40, 1), placed(kind, kTipX, kTipY),
               placed("obj_box", box_inside ? kTipX + 8 : 400, kStanding)});
        // The cast is not checked, so kind has to name a kind derived from world::Tip.
        tip = static_cast<world::Tip*>(first(kind));
    }
    // Like box_out, this changes x alone; the tip notices the arrival or the leave in the next
    // frame.
    void box_in() { the_box()->x = kTipX + 8; }
    void box_out() { the_box()->x = 400; }
    world::Tip* tip = nullptr;
};

TEST_F(Tips, EveryTipShowsItsOwnTextsInEachLanguageWhereTheyBelong) {
    for (const Expected& e : kTexts) {
        SCOPED_TRACE(std::string(e.kind) + " " + e.lang);
        globals.lang = shell::lang_from_code(e.lang);
        start_tip(e.kind);
        // 25 frames outlast the 20-frame fade, so the hint is at full alpha and the heading at its
        // limit of 0.4.
        frames(25);
        // Portuguese and Spanish texts use the other pair of fonts, except in the kinds that show
        // one text for all languages.
        const bool round = std::string(e.lang) == "ENG" || every_language(e.kind);
        const int heading_font = machine.assets.font(round ? "fnt_d3_big" : "fnt_press_start_p2_medium_LEVEL");
        const int hint_font = machine.assets.font(round ? "fnt_d3" : "fnt_press_start_p2");
        const std::size_t lines = e.hint.size();
        // One heading, then the hint's lines in black, then the same lines in white. For a hint of
        // two lines that makes 5 draws: 0 is the heading, 1 and 2 are black, 3 and 4 are white. It
        // is an ASSERT because the indexes below rely on this count.
        ASSERT_EQ(video.texts.size(), 1 + 2 * lines);

        // The texts stand above the sign, the faint heading over the hint, each line over the
        // next one, all inside the view, none over another.
        const TextDraw& h = video.texts[0];
        EXPECT_EQ(h.text, e.heading.text);
        EXPECT_EQ(h.font, heading_font);
        EXPECT_EQ(h.style.color, kGrey);
        EXPECT_NEAR(h.style.alpha, 0.4, 1e-9);
        EXPECT_EQ(h.style.halign, plat::HAlign::Center);
        EXPECT_EQ(h.style.valign, plat::VAlign::Bottom);
        // The y of a text is its foot, as it is aligned to the bottom. This is the first white
        // line, the topmost of the hint.
        const double first_bottom = video.texts[1 + lines].y;
        EXPECT_LE(h.y, first_bottom - 18) << "the heading's foot is above the hint's top";
        // Index lines + lines is the last white line, the lowest of the hint; its foot may not lie
        // below 176 - 16 = 160.
        EXPECT_LE(video.texts[lines + lines].y, kTipY - 16) << "the hint's foot is above the sign";
        for (const TextDraw* t : std::vector<const TextDraw*>{&h, &video.texts[1 + lines]}) {
            // A letter of these fonts is half as wide as the font is high.
            const double half = 8.0 * (t == &h ? 2 : 1) * letters(t->text) / 2;
            // The text is centred on x, so half its width lies on each side. "The Milky-Stones"
            // has 16 letters at 16 units each in the heading's font, so half is 128 and x has to
            // lie between 128 and 352 in a view 480 wide.
            EXPECT_GE(t->x - half, 0) << t->text;
            EXPECT_LE(t->x + half, 480) << t->text;
        }

        // Every black line first, one unit lower, then every white line.
        for (std::size_t pass = 0; pass < 2; ++pass)
            for (std::size_t i = 0; i < lines; ++i) {
                const TextDraw& t = video.texts[1 + pass * lines + i];
                // The white line is the reference for place. In the black pass t is its shadow, at
                // the same x and one unit lower; in the white pass t and white are the same draw.
                const TextDraw& white = video.texts[1 + lines + i];
                const Line& want = e.hint[i];
                EXPECT_EQ(t.text, want.text);
                EXPECT_EQ(t.font, hint_font);
                EXPECT_DOUBLE_EQ(t.x, white.x);
                EXPECT_DOUBLE_EQ(t.y, white.y + (pass == 0 ? 1 : 0));
                // The first line has none above it; there, index lines + i would be the last black
                // line. For the second line of two, index 3 is the white line before it.
                if (i > 0) {
                    EXPECT_GE(white.y - video.texts[lines + i].y, 16) << "lines do not print over each other";
                }
                EXPECT_EQ(t.style.color, pass == 0 ? plat::kBlack : plat::kWhite);
                EXPECT_NEAR(t.style.alpha, 1, 1e-9);
                EXPECT_EQ(t.style.halign, plat::HAlign::Center);
                EXPECT_EQ(t.style.valign, plat::VAlign::Bottom);
            }
    }
}

TEST_F(Tips, TheLadderTipShowsTheClimbKeyToAKeyboardOrPadPlayerOnly) {
    struct Case {
        plat::InputDevice device;
        const char* key; // nullptr: no key picture
    };
    // The device used last decides the picture: one key for the keyboard, another for the pad,
    // none for touch or no device.
    for (const Case& c : {Case{plat::InputDevice::Keyboard, "sp_key_l"}, Case{plat::InputDevice::Pad, "sp_pad_x"},
                          Case{plat::InputDevice::Touch, nullptr}, Case{plat::InputDevice::None, nullptr}}) {
        // Both pictures are made known if the assets lack them, so that a missing draw means the
        // tip chose not to draw it. The test for a negative id keeps later passes from adding them
        // again.
        for (const char* key : {"sp_key_l", "sp_pad_x"})
            if (machine.assets.sprite(key) < 0) sprite(key, 11, 13, 0, 6, 0, 0, 10, 12);
        globals.lang = shell::lang_from_code("ENG");
        machine.input.set_last_device(c.device);
        start_tip("obj_tip_level_1_tip_2");
        frames(25);
        for (const char* key : {"sp_key_l", "sp_pad_x"}) {
            const int id = machine.assets.sprite(key);
            // The null check comes first because a std::string must not be built from a null
            // pointer. With the pad, sp_pad_x is wanted once and sp_key_l not at all.
            const std::size_t want = c.key && std::string(c.key) == key ? 1 : 0;
            EXPECT_EQ(id < 0 ? 0 : video.of(id).size(), want) << key;
        }
        if (!c.key) continue;
        // Level with the hint's line, just after its end.
        const auto drawn = video.of(machine.assets.sprite(c.key));
        ASSERT_EQ(drawn.size(), 1u);
        // The last text drawn is the hint's white line. Its 41 letters at 8 units put its end 164
        // to the right of its centre, and the picture has to start beyond that.
        const TextDraw& hint = video.texts.back();
        EXPECT_GT(drawn[0].x, hint.x + 8.0 * letters(hint.text) / 2);
        EXPECT_LT(drawn[0].y, hint.y);
        EXPECT_GT(drawn[0].y, hint.y - 18);
    }
}

TEST_F(Tips, WithNoLanguageChosenOnlyTheTipsForEveryLanguageSpeak) {
    globals.lang = shell::lang_from_code("");
    for (const char* kind : {"obj_tip_level_1_tip_1", "obj_tip_level_2_tip_3", "obj_tip_level_6_tip_1",
                             "obj_tip_level_1_tip_3", "obj_tip", "obj_dialog_test"}) {
        SCOPED_TRACE(kind);
        start_tip(kind);
        frames(25);
        // Both directions are checked: the first three kinds must stay silent and the last three
        // must show their texts.
        EXPECT_EQ(video.texts.empty(), !every_language(kind));
    }
}

TEST_F(Tips, ALevelTipFadesInOver20FramesWithTheHeadingNeverPast40Percent) {
    start_tip("obj_tip_level_2_tip_1");
    for (int i = 1; i <= 25; ++i) {
        frame();
        // Alpha grows by 0.05 a frame. The heading follows the hint up to 0.4 in frame 8 and stays
        // there, while the hint reaches 1 in frame 20; the five frames after that show that
        // neither goes further.
        const double alpha = std::min(1.0, 0.05 * i);
        EXPECT_NEAR(tip->alpha, alpha, 1e-9) << "frame " << i;
        // A hint of one line gives three draws: heading, black, white. Index 2 below is the white
        // line.
        ASSERT_EQ(video.texts.size(), 3u);
        EXPECT_NEAR(video.texts[0].style.alpha, std::min(alpha, 0.4), 1e-9) << "frame " << i;
        EXPECT_NEAR(video.texts[2].style.alpha, alpha, 1e-9) << "frame " << i;
    }
    EXPECT_EQ(plays("snd_text_open"), 1) << "one chime for one arrival";
    // Out of the area the texts fade away in 20 frames, then are not drawn at all.
    box_out();
    frames(10);
    EXPECT_NEAR(tip->alpha, 0.5, 1e-9);
    frames(10);
    EXPECT_NEAR(tip->alpha, 0, 1e-9);
    // One frame more after alpha has reached 0 shows both that drawing has stopped and that the
    // fade does not run on below 0.
    frame();
    EXPECT_TRUE(video.texts.empty());
    EXPECT_NEAR(tip->alpha, 0, 1e-9) << "it never goes below nothing";
}

TEST_F(Tips, EveryArrivalChimesOnceAndALeaveHalfwayFadesFromWhereItGot) {
    start_tip("obj_tip_level_1_tip_4", false);
    frames(5);
    EXPECT_EQ(plays("snd_text_open"), 0);
    for (int visit = 1; visit <= 3; ++visit) {
        box_in();
        // Eight frames at 0.05 reach 0.4, well short of full, so the box leaves in mid-fade. The
        // log of sounds runs on over the visits, which is why the expected number of chimes equals
        // visit.
        frames(8);
        EXPECT_EQ(plays("snd_text_open"), visit);
        EXPECT_NEAR(tip->alpha, 0.4, 1e-9);
        box_out();
        frames(3);
        EXPECT_NEAR(tip->alpha, 0.25, 1e-9) << "fading out from 0.4";
        frames(10);
        // From 0.25 the fade needs 5 more frames, so after 10 the tip is at 0 and the next visit
        // starts afresh. The flag is back at 1, which arms the chime for that visit.
        EXPECT_EQ(tip->play_text_sound, 1);
    }
}

TEST_F(Tips, WithTheSoundOffATipStillFadesButNeverChimes) {
    globals.sound = 0;
    start_tip("obj_tip_level_3_tip_1");
    frames(20);
    EXPECT_NEAR(tip->alpha, 1, 1e-9);
    // Arriving clears the flag whether or not a sound is played; leaving is what sets it again.
    EXPECT_EQ(tip->play_text_sound, 0) << "the arrival is used up even in silence";
    EXPECT_EQ(plays("snd_text_open"), 0);
}

TEST_F(Tips, TheQuickTipsFadeInTenFramesSilentlyAndTheDialogTestHasNoBubble) {
    for (const char* kind : {"obj_tip", "obj_dialog_test"}) {
        SCOPED_TRACE(kind);
        start_tip(kind);
        // These kinds change by 0.1 a frame, twice the pace of the level tips, on the way in and
        // on the way out.
        frames(5);
        EXPECT_NEAR(tip->alpha, 0.5, 1e-9);
        frames(5);
        EXPECT_NEAR(tip->alpha, 1, 1e-9);
        EXPECT_EQ(plays("snd_text_open"), 0);
        const bool bubble = std::string(kind) == "obj_tip";
        // The bubble is looked for while the box is still inside and the tip is at full alpha, so
        // its absence for obj_dialog_test is not an effect of the fade.
        EXPECT_EQ(video.of(sprite_id("sp_tip")).size(), bubble ? 1u : 0u);
        box_out();
        frames(10);
        EXPECT_NEAR(tip->alpha, 0, 1e-9);
    }
}

TEST_F(Tips, TheLadderTipShowsTheClimbKey) {
    start_tip("obj_tip_level_1_tip_2");
    frame();
    // The room holds no ladder, so it is the tip that sets the box's flag. It does so in the first
    // frame, without waiting for the fade, and the flag falls back to 0 in the first frame after
    // the box has left.
    EXPECT_EQ(the_box()->touching_ladder, 1);
    box_out();
    frame();
    EXPECT_EQ(the_box()->touching_ladder, 0);
}

} // namespace
} // namespace pieces_tests
