/*
 * Answers what a tip says, and in which font, from one static table with a row per tip kind. A
 * caller finds the row with tip_texts_of(), then passes it with the player's language to
 * tip_page() and tip_uses_round_font(). Those two must be asked with the same language, or the
 * font may not suit the page. Both the row lookup and the page choice can give null. The rows are
 * never changed, so pointers to them stay valid while the program runs.
 */
#include "ui/tip_texts.hpp"

namespace ui {

namespace {

// Builds a page with a single hint line: the second TipLine stays empty and hint_lines is 1, so a
// two-line hint has to be written out in full.
constexpr TipPage page(TipLine heading, TipLine hint, double wrap) { return {heading, {hint, {}}, 1, wrap}; }

// The English pages all sit the same way over their bubble, heading above hint.
constexpr TipPage english(std::string_view heading, std::string_view hint, double dx) {
    // Both lines share dx, and the heading stands 15 above the hint. A dx of 25 puts the heading
    // at (25, -35) and the hint at (25, -20).
    return page({heading, dx, -35}, {hint, dx, -20}, 300);
}

// Each row is filled by position: kind, every_language, then the English, Portuguese and Spanish
// pages. Rows marked true leave the last two empty, because tip_page() returns the English page
// before it looks at the language. The first row's Spanish page bypasses page() to set two hint
// lines, 10 apart, with hint_lines at 2. The count of 12 must follow the rows: one too many fails
// to compile, one too few leaves a row with an empty kind.
const std::array<TipTexts, 12> kTips = {{
    {"obj_tip_level_1_tip_1", false,
     english("The Milky-Stones", "Collect all Milky-Stones to exit level", 25),
     page({"Pedras leitosas", 70, -25}, {"Colete todas as pedras-leitosas para sair do nível", 65, -20}, 600),
     {{"Piedras de leche", 77, -30},
      {{{"Recoge todas las piedras de la leche", 35, -28}, {"para completar el nivel.", 35, -18}}},
      2,
      600}},
    {"obj_tip_level_1_tip_2", false,
     english("Climb the ladder", "Press 'ladder' button to climb the ladder", 0),
     page({"Escada de Subida", 0, -25}, {"Pressione o botão 'escada' para subir a escada", 0, -20}, 600),
     page({"Escalera de escalada", 0, -25}, {"Presiona el botón 'Escalera' para subir la escalera", 0, -20}, 600)},
    {"obj_tip_level_1_tip_3", true,
     english("Open the exit gate", "Exit gate will open after collecting all the Milky-Stones", 0), {}, {}},
    {"obj_tip_level_1_tip_4", false,
     english("Exit the level!", "Slide yourself down to exit the level", -60),
     page({"Complete o nível", -70, -23}, {"Deslize-se para baixo para completar o nível", -100, -15}, 600),
     page({"Salir del nivel", -70, -23}, {"Deslízate hacia abajo para completar el nivel", -100, -15}, 600)},
    {"obj_tip_level_2_tip_1", false,
     english("Watch your breath", "Watch your breath underwater", 35),
     page({"Observe sua respiração", 55, -25}, {"Observe sua respiração debaixo d'água", 75, -20}, 300),
     page({"Cuida tu aliento", 55, -25}, {"Mira tu aliento bajo el agua", 75, -20}, 300)},
    {"obj_tip_level_2_tip_2", false,
     english("Slide down", "Slide down to go through narrow paths", 0),
     page({"Deslize para baixo", 0, -25}, {"Deslize para baixo para percorrer caminhos estreitos", -15, -20}, 600),
     page({"Bajar deslizándose", 0, -25}, {"Deslízate hacia abajo para recorrer caminos estrechos.", -17, -20}, 600)},
    {"obj_tip_level_2_tip_3", false,
     english("Black hurts", "Everything which glows black, will hurt you!", 25),
     page({"O Preto dói", 0, -25}, {"Tudo o que brilha em preto, vai te machucar!", -5, -20}, 600),
     page({"Negro duele", 0, -25}, {"¡Todo lo que brille negro, te hará daño!", -5, -20}, 600)},
    {"obj_tip_level_2_tip_4", false,
     english("Black hurts", "Remember, Glowing black will hurt you!", 25),
     page({"Preto ferido", 25, -25}, {"Tudo o que brilha em preto, vai te machucar!", 25, -20}, 600),
     page({"Negro herido", 25, -25}, {"Recuerda, ¡el negro resplandeciente te hará daño!", 25, -20}, 600)},
    {"obj_tip_level_3_tip_1", false,
     english("The Switches", "Slide over the switch to turn it green", 25),
     page({"Os interruptores", 20, -25}, {"Deslize por cima do interruptor para o tornar verde", 20, -20}, 600),
     page({"Los interruptores", 20, -25}, {"Desliza sobre el interruptor para encenderlo", 20, -20}, 600)},
    {"obj_tip_level_6_tip_1", false,
     english("Eye on breath", "Keep an eye on your breath!", 25),
     page({"Olho na respiração", 45, -25}, {"Fique de olho na sua respiração!", 25, -20}, 300),
     page({"Ojo aliento", 45, -25}, {"¡Mantenga un ojo en su respiración!", 25, -20}, 300)},
    {"obj_tip", true, english("Don't stay in the water!", "Don't stay in the water!", 0), {}, {}},
    {"obj_dialog_test", true, english("Don't stay in the water!", "Don't stay in the water!", 0), {}, {}},
}};

} // namespace

std::span<const TipTexts> tip_texts() { return kTips; }

// Compares kinds exactly, case included, from the top of the table, so if two rows shared a kind
// the first would win. The pointer returned is into kTips itself, not to a copy.
const TipTexts* tip_texts_of(std::string_view kind) {
    for (const TipTexts& t : kTips)
        if (t.kind == kind) return &t;
    // A kind without a row is an ordinary answer here, so the caller has to test for null.
    return nullptr;
}

// The flag is tested before the language, which is how obj_tip_level_1_tip_3 shows its English
// page even to a Spanish player. The result points inside the tip passed in, so that tip must
// outlive it.
const TipPage* tip_page(const TipTexts& tip, shell::Lang lang) {
    if (tip.every_language) return &tip.eng;
    return shell::pick(lang, tip.eng, tip.por, tip.spa);
}

// Mirrors the choice in tip_page(): the flag alone is enough, otherwise only ENG gives true. With
// no language chosen an ordinary tip gives false, but it has no page to set then.
bool tip_uses_round_font(const TipTexts& tip, shell::Lang lang) { return tip.every_language || lang == shell::Lang::ENG; }

} // namespace ui
