#include "ui/texts.hpp"

namespace ui {

namespace {

constexpr std::string_view kSignature = "- Orlund, TERVASK Game Studio";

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
};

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
};

} // namespace

const Texts* texts(shell::Lang lang) { return shell::pick(lang, kEnglish, kPortuguese, kSpanish); }

std::string level_name(shell::Lang lang, int level) {
    const Texts* t = texts(lang);
    if (!t) return "";
    return std::string(t->level) + " " + std::to_string(level);
}

} // namespace ui
