/*
 * Holds the game's words as compile-time tables and hands them out by pointer or reference.
 * texts() lets shell::pick choose one of three language tables and gives null while no language is
 * chosen, so a caller has to test the result, as level_name() does. shared_texts() takes no
 * language and returns a reference, so it needs no such test. The entries are views of string
 * literals, which live as long as the program.
 */
#include "ui/texts.hpp"

namespace ui {

namespace {

// The Portuguese and Spanish tables share this; English spells its signature out in the last two
// entries of end_note_lines.
constexpr std::string_view kSignature = "- Orlund, TERVASK Game Studio";

// Designated initialisers must keep the order in which Texts declares its fields. end_note and
// end_signature stay empty because the nine lines already carry both the note and the signature.
constexpr Texts kEnglish{
    .level = "LEVEL",
    .current_level = "Current Level",
    .completed = "COMPLETED",
    .unlocked = "UNLOCKED",
    .home = "HOME",
    .end_words = {"Congratulations", "Thank You", "Love"},
    .end_note_lines = {"Congratulations! You Have ", "Successfully Completed The", "Game. We Enjoyed Your Company",
                       "Thoughout The Journey.", "", "", "Thank You For Playing Our Game.",
                       "- Orlund, TERVASK Game", "Studio"},
    .end_note = {},
    .end_signature = {},
    .share_invitation = "I Invite You To Play This Beautifully Crafted Puzzle Flavor Adventure Game! Morbrindle",
};

// Adjacent literals join into one string, so the space before the closing quote is what keeps the
// note's sentences apart.
constexpr Texts kPortuguese{
    .level = "NÍVEL",
    .current_level = "Nível atual",
    .completed = "COMPLETADO",
    .unlocked = "DESBLOQUEADO",
    .home = "CASA",
    .end_words = {"Parabéns!", "Obrigado", "Ame"},
    .end_note_lines = {},
    .end_note = "Parabéns! Você completou com sucesso o jogo. Nós apreciamos a sua empresa ao longo da jornada. "
                "Obrigado por jogar o nosso jogo.",
    .end_signature = kSignature,
    .share_invitation =
        "Eu convido você para jogar este jogo de aventura de sabor de quebra-cabeça belamente Crafted! Morbrindle",
};

constexpr Texts kSpanish{
    .level = "NIVEL",
    .current_level = "Nivel actual",
    .completed = "TERMINADO",
    .unlocked = "DESBLOQUEADO",
    .home = "CASA",
    .end_words = {"Felicidades!", "Gracias", "Amor"},
    .end_note_lines = {},
    .end_note = "¡Felicidades! Has completado con éxito el juego. Disfrutamos de su compañía a lo largo del viaje. "
                "Gracias por jugar nuestro juego.",
    .end_signature = kSignature,
    .share_invitation =
        "¡Te invito a jugar a este juego de aventura de sabores de rompecabezas bellamente diseñado! Morbrindle",
};

// The outer braces of promotion are the std::array, the inner ones the array it wraps. A ninth
// page would not compile until the size in SharedTexts grows, while a missing one would leave an
// empty page at the end.
constexpr SharedTexts kShared{
    .title_caption = "The Milky-Stones",
    .slogan = {"Unique Vertically", "Scrolling Levels!"},
    // The studio's notice under the credits, as the studio words it.
    .notice = {"TERVASK and its logo are trademarks of their owner.", "© TERVASK Game Studio. All rights reserved."},
    .other_game = "KORVATH",
    .other_game_line = "Adventure & Shooter At It's Best",
    // The badge is our own drawing, so its credit line names no one else's trademark.
    .badge_credit = "Store badge art by TERVASK Game Studio.",
    .superb_title = "Superb Title",
    .revenge_and_love = "Revenge & Love",
    .not_over_yet = "The Adventure Is Not Over Yet.",
    .get_another = "Get Another Superb Title From Us!",
    .promotion = {{
        {"Adventure", "Let's Go On Another Adventure"},
        {"Stunning", "Stunning Visual Experience"},
        {"Deadly Traps", "Go Through The Deadly Traps"},
        {"NO IAPs", "A Powerful Arsenal - NO IAPs :)"},
        {"33 Achievements", "33 Achievements To Complete"},
        {"Vertical Levels", "Unique Vertically Scrolling Levels"},
        {"Climb Up Or Die", "Climb Up Or Die"},
        {"Revenge", "Kill The King & KORVATH"},
    }},
};

} // namespace

// The argument order (English, Portuguese, Spanish) ties each table to its language; the three
// have one type, so the compiler would accept them swapped.
const Texts* texts(shell::Lang lang) { return shell::pick(lang, kEnglish, kPortuguese, kSpanish); }

const SharedTexts& shared_texts() { return kShared; }

std::string level_name(shell::Lang lang, int level) {
    const Texts* t = texts(lang);
    // Without this test the next line would dereference null when no language is chosen. With a
    // table, level 4 gives "LEVEL 4" in English and "NIVEL 4" in Spanish.
    if (!t) return "";
    return std::string(t->level) + " " + std::to_string(level);
}

} // namespace ui
