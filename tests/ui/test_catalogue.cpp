// The words of every language are the ones the game has always shown, word for word: the
// catalogues built from the PO files, and the places the records give the tips' lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/lang.hpp"
#include "ui/texts.hpp"
#include "ui/tip_texts.hpp"

namespace {

// A language's texts in the order Texts declares them.
std::vector<std::string> flat(const ui::Texts& t) {
    // The result is positional: the test compares it entry by entry with a language's list in
    // kToday. A text added, dropped or moved here needs the same change at the same place in all
    // three lists, or every language fails. The entries are strings rather than views so that the
    // two vectors have the same type.
    std::vector<std::string> v{std::string(t.level), std::string(t.current_level), std::string(t.completed),
                               std::string(t.unlocked), std::string(t.home)};
    // Arrays are spread out in place, with no mark of where they begin or end. In kToday these are
    // the sixth to eighth entries, "Congratulations", "Thank You" and "Love" in English.
    for (std::string_view w : t.end_words) v.emplace_back(w);
    v.emplace_back(t.end_note);
    v.emplace_back(t.end_signature);
    v.emplace_back(t.share_invitation);
    const ui::OptionsTexts& o = t.options;
    // A loop over a braced list compiles only if all its members have one type, so a field of
    // another type needs its own emplace_back.
    for (std::string_view w : {o.title, o.music, o.effects, o.fullscreen, o.scale, o.touch_keys}) v.emplace_back(w);
    for (std::string_view w : o.touch_modes) v.emplace_back(w);
    for (std::string_view w : {o.on, o.off, o.controls}) v.emplace_back(w);
    // One word per control, in the array's own order: kToday expects seven, from "Left" to
    // "Restart level" in English, between the "CONTROLS" heading and "Reset controls".
    for (std::string_view w : o.actions) v.emplace_back(w);
    for (std::string_view w : {o.reset, o.back, o.press_key, o.press_button}) v.emplace_back(w);
    return v;
}

// What one language should show. The code goes through shell::lang_from_code, and the texts stand
// in the order in which flat() lays them out.
struct LanguageTexts {
    const char* lang;
    std::vector<std::string> texts;
};

// Written out by hand instead of read from the catalogues, so that a change there shows up as a
// difference. The comparison is exact: spelling, capitals, spaces and line breaks all count. The
// English end note, for one, has line breaks inside it, while the Portuguese and Spanish ones run
// on as a single line. Each language has 34 entries.
const std::vector<LanguageTexts> kToday = {
    {"ENG",
     {
         "LEVEL",
         "Current Level",
         "COMPLETED",
         "UNLOCKED",
         "HOME",
         "Congratulations",
         "Thank You",
         "Love",
         "Congratulations! You Have \nSuccessfully Completed The\nGame. We Enjoyed Your Company\nThoughout The Journey.\n\n\nThank You For Playing Our Game.\n- Orlund, TERVASK Game\nStudio",
         "- Orlund, TERVASK Game Studio",
         "I Invite You To Play This Beautifully Crafted Puzzle Flavor Adventure Game! Morbrindle",
         "OPTIONS",
         "Music",
         "Effects",
         "Fullscreen",
         "Window size",
         "On-screen keys",
         "AUTO",
         "ALWAYS",
         "NEVER",
         "ON",
         "OFF",
         "CONTROLS",
         "Left",
         "Right",
         "Jump",
         "Drop",
         "Climb",
         "Pause / back",
         "Restart level",
         "Reset controls",
         "BACK",
         "Press a key (Esc cancels)",
         "Press a button (Esc cancels)",
     }},
    {"POR",
     {
         "NÍVEL",
         "Nível atual",
         "COMPLETADO",
         "DESBLOQUEADO",
         "CASA",
         "Parabéns!",
         "Obrigado",
         "Ame",
         "Parabéns! Você completou com sucesso o jogo. Nós apreciamos a sua empresa ao longo da jornada. Obrigado por jogar o nosso jogo.",
         "- Orlund, TERVASK Game Studio",
         "Eu convido você para jogar este jogo de aventura de sabor de quebra-cabeça belamente Crafted! Morbrindle",
         "OPÇÕES",
         "Música",
         "Efeitos",
         "Tela cheia",
         "Tamanho",
         "Teclas na tela",
         "AUTO",
         "SEMPRE",
         "NUNCA",
         "SIM",
         "NÃO",
         "CONTROLES",
         "Esquerda",
         "Direita",
         "Pular",
         "Descer",
         "Subir",
         "Pausa / voltar",
         "Reiniciar nível",
         "Restaurar controles",
         "VOLTAR",
         "Aperte uma tecla (Esc cancela)",
         "Aperte um botão (Esc cancela)",
     }},
    {"SPA",
     {
         "NIVEL",
         "Nivel actual",
         "TERMINADO",
         "DESBLOQUEADO",
         "CASA",
         "Felicidades!",
         "Gracias",
         "Amor",
         "¡Felicidades! Has completado con éxito el juego. Disfrutamos de su compañía a lo largo del viaje. Gracias por jugar nuestro juego.",
         "- Orlund, TERVASK Game Studio",
         "¡Te invito a jugar a este juego de aventura de sabores de rompecabezas bellamente diseñado! Morbrindle",
         "OPCIONES",
         "Música",
         "Efectos",
         "Pantalla completa",
         "Tamaño",
         "Teclas en pantalla",
         "AUTO",
         "SIEMPRE",
         "NUNCA",
         "SÍ",
         "NO",
         "CONTROLES",
         "Izquierda",
         "Derecha",
         "Saltar",
         "Bajar",
         "Subir",
         "Pausa / volver",
         "Reiniciar nivel",
         "Restablecer controles",
         "VOLVER",
         "Pulsa una tecla (Esc cancela)",
         "Pulsa un botón (Esc cancela)",
     }},
};

// One tip in one language: the words it shows and how far each line is shifted sideways.
struct TipToday {
    const char* kind;
    const char* lang;
    const char* heading;
    // The lines as they are broken on the page. The number may differ between languages: the first
    // tip of level 1 has one line in English and two in Spanish.
    std::vector<const char*> hint;
    // Must hold one number more than hint has lines, since the test reads dx[0] and dx[i + 1]
    // without checking the length. Two hint lines need three numbers, as in {77, 35, 35}.
    std::vector<double> dx; // the heading's, then each line's
};

// Only the pairs of kind and language listed here are checked. obj_tip_level_1_tip_3, obj_tip and
// obj_dialog_test have an English row alone, so the test says nothing about what they show in
// other languages.
const std::vector<TipToday> kTips = {
    {"obj_tip_level_1_tip_1", "ENG", "The Milky-Stones", {"Collect all Milky-Stones to exit level"}, {25, 25}},
    {"obj_tip_level_1_tip_1", "POR", "Pedras leitosas", {"Colete todas as pedras-leitosas para sair do nível"}, {70, 65}},
    {"obj_tip_level_1_tip_1", "SPA", "Piedras de leche", {"Recoge todas las piedras de la leche", "para completar el nivel."}, {77, 35, 35}},
    {"obj_tip_level_1_tip_2", "ENG", "Climb the ladder", {"Press 'ladder' button to climb the ladder"}, {0, 0}},
    {"obj_tip_level_1_tip_2", "POR", "Escada de Subida", {"Pressione o botão 'escada' para subir a escada"}, {0, 0}},
    {"obj_tip_level_1_tip_2", "SPA", "Escalera de escalada", {"Presiona el botón 'Escalera' para subir la escalera"}, {0, 0}},
    {"obj_tip_level_1_tip_3", "ENG", "Open the exit gate", {"Exit gate will open after collecting", "all the Milky-Stones"}, {-60, -60, -60}},
    {"obj_tip_level_1_tip_4", "ENG", "Exit the level!", {"Slide yourself down to exit the level"}, {-60, -60}},
    {"obj_tip_level_1_tip_4", "POR", "Complete o nível", {"Deslize-se para baixo para completar o nível"}, {-70, -100}},
    {"obj_tip_level_1_tip_4", "SPA", "Salir del nivel", {"Deslízate hacia abajo para completar el nivel"}, {-70, -100}},
    {"obj_tip_level_2_tip_1", "ENG", "Watch your breath", {"Watch your breath underwater"}, {35, 35}},
    {"obj_tip_level_2_tip_1", "POR", "Observe sua respiração", {"Observe sua respiração debaixo d'água"}, {55, 75}},
    {"obj_tip_level_2_tip_1", "SPA", "Cuida tu aliento", {"Mira tu aliento bajo el agua"}, {55, 75}},
    {"obj_tip_level_2_tip_2", "ENG", "Slide down", {"Slide down to go through narrow paths"}, {0, 0}},
    {"obj_tip_level_2_tip_2", "POR", "Deslize para baixo", {"Deslize para baixo para percorrer caminhos estreitos"}, {0, -15}},
    {"obj_tip_level_2_tip_2", "SPA", "Bajar deslizándose", {"Deslízate hacia abajo para recorrer caminos estrechos."}, {0, -17}},
    {"obj_tip_level_2_tip_3", "ENG", "Black hurts", {"Everything which glows black,", "will hurt you!"}, {25, 25, 25}},
    {"obj_tip_level_2_tip_3", "POR", "O Preto dói", {"Tudo o que brilha em preto,", "vai te machucar!"}, {0, -5, -5}},
    {"obj_tip_level_2_tip_3", "SPA", "Negro duele", {"¡Todo lo que brille negro,", "te hará daño!"}, {0, -5, -5}},
    {"obj_tip_level_2_tip_4", "ENG", "Black hurts", {"Remember, Glowing black will hurt you!"}, {25, 25}},
    {"obj_tip_level_2_tip_4", "POR", "Preto ferido", {"Tudo o que brilha em preto, vai te machucar!"}, {25, 25}},
    {"obj_tip_level_2_tip_4", "SPA", "Negro herido", {"Recuerda, ¡el negro resplandeciente te hará daño!"}, {25, 25}},
    {"obj_tip_level_3_tip_1", "ENG", "The Switches", {"Slide over the switch to turn it green"}, {110, 110}},
    {"obj_tip_level_3_tip_1", "POR", "Os interruptores", {"Deslize por cima do interruptor para o tornar verde"}, {130, 130}},
    {"obj_tip_level_3_tip_1", "SPA", "Los interruptores", {"Desliza sobre el interruptor para encenderlo"}, {130, 130}},
    {"obj_tip_level_6_tip_1", "ENG", "Eye on breath", {"Keep an eye on your breath!"}, {25, 25}},
    {"obj_tip_level_6_tip_1", "POR", "Olho na respiração", {"Fique de olho na sua respiração!"}, {45, 25}},
    {"obj_tip_level_6_tip_1", "SPA", "Ojo aliento", {"¡Mantenga un ojo en su respiración!"}, {45, 25}},
    {"obj_tip", "ENG", "Don't stay in the water!", {"Don't stay in the water!"}, {0, 0}},
    {"obj_dialog_test", "ENG", "Don't stay in the water!", {"Don't stay in the water!"}, {0, 0}},
};

TEST(Catalogue, EveryLanguageShowsTodaysWordsWordForWord) {
    for (const LanguageTexts& want : kToday) {
        // The lookup gives a pointer that is dereferenced just below, so a null one must end the
        // test here. That also leaves the languages after it unchecked, whereas differing words
        // are reported and the loop goes on.
        const ui::Texts* t = ui::texts(shell::lang_from_code(want.lang));
        ASSERT_TRUE(t) << want.lang;
        // Comparing whole vectors also catches a missing or an extra entry, not just a changed
        // word.
        EXPECT_EQ(flat(*t), want.texts) << want.lang;
    }
}

TEST(Catalogue, EveryTipShowsTodaysWordsInTodaysPlaces) {
    for (const TipToday& want : kTips) {
        // The same checks run for every row, so this adds the kind and language to any failure
        // inside the iteration, including those in the hint loop.
        SCOPED_TRACE(std::string(want.kind) + " " + want.lang);
        const ui::TipTexts* tip = ui::tip_texts_of(want.kind);
        ASSERT_TRUE(tip);
        // The tip is found by kind alone; the language comes in only here, when its page is made.
        const ui::TipPage page = ui::tip_page(*tip, shell::lang_from_code(want.lang));
        EXPECT_EQ(page.heading.text, want.heading);
        EXPECT_EQ(page.heading.dx, want.dx[0]);
        // This has to stop the test rather than just report, because the loop below indexes
        // page.hint by the expected number of lines. The cast keeps the comparison between two
        // signed numbers.
        ASSERT_EQ(page.hint_lines, static_cast<int>(want.hint.size()));
        for (std::size_t i = 0; i < want.hint.size(); ++i) {
            EXPECT_EQ(page.hint[i].text, want.hint[i]);
            // Shifted by one because dx[0] belongs to the heading. For the Spanish first tip of
            // level 1, the second line (i = 1) is checked against dx[2], which is 35.
            EXPECT_EQ(page.hint[i].dx, want.dx[i + 1]);
        }
    }
}

} // namespace

namespace {

// An overload for the texts shared between languages. It returns views, not copies, so the
// characters behind them must outlive the result. The caption has to stay first, as the test below
// reads it with front().
std::vector<std::string_view> flat(const ui::SharedTexts& t) {
    std::vector<std::string_view> v{t.title_caption, t.slogan[0], t.slogan[1], t.notice[0], t.notice[1],
                                    t.other_game, t.other_game_line, t.badge_credit, t.superb_title,
                                    t.revenge_and_love, t.not_over_yet, t.get_another};
    // Each page adds its headline and then its tagline, so the last page's tagline ends the list,
    // where the test looks for it with back().
    for (const ui::PromotionPage& p : t.promotion) v.insert(v.end(), {p.headline, p.tagline});
    return v;
}

// The title's caption, the slogan, the notice and the other game's pages read alike in every
// language today, and the caption is not the tip that shares its English words.
TEST(Catalogue, TheWordsEveryLanguageShowsAlikeStayAlike) {
    // The list obtained with no language given is the yardstick for the three named ones.
    const std::vector<std::string_view> english = flat(ui::shared_texts(nullptr));
    // The two ends are tied to fixed words, since comparing languages with each other would still
    // pass if all of them changed together. The entries between are only compared across
    // languages.
    EXPECT_EQ(english.front(), "The Milky-Stones");
    EXPECT_EQ(english.back(), "Kill The King & KORVATH");
    // English is asked for by its code as well, so naming it must give the same words as naming no
    // language. In Portuguese the caption must still be "The Milky-Stones", although the tip with
    // that English heading reads "Pedras leitosas".
    for (const char* lang : {"ENG", "POR", "SPA"}) EXPECT_EQ(flat(ui::shared_texts(shell::lang_from_code(lang))), english) << lang;
}

} // namespace
