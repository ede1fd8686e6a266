/*
 * Keeps the panel's words as constant tables and hands out a reference to one of them by language.
 * The tables live as long as the program, so callers may keep the reference.
 */
#include "menus/options_texts.hpp"

namespace menus {

namespace {

// Values are matched to the fields of OptionsTexts by position alone. Adding or moving a field
// means changing all three tables alike, or words of the same type silently land under the wrong
// heading.
const OptionsTexts kEnglish = {
    "OPTIONS", "Music", "Effects", "Fullscreen", "Window size", "On-screen keys",
    {"AUTO", "ALWAYS", "NEVER"},
    "ON", "OFF", "CONTROLS",
    {"Left", "Right", "Jump", "Drop", "Climb", "Pause / back", "Restart level"},
    "Reset controls", "BACK", "Press a key (Esc cancels)", "Press a button (Esc cancels)",
};

const OptionsTexts kPortuguese = {
    "OPÇÕES", "Música", "Efeitos", "Tela cheia", "Tamanho", "Teclas na tela",
    {"AUTO", "SEMPRE", "NUNCA"},
    "SIM", "NÃO", "CONTROLES",
    {"Esquerda", "Direita", "Pular", "Descer", "Subir", "Pausa / voltar", "Reiniciar nível"},
    "Restaurar controles", "VOLTAR", "Aperte uma tecla (Esc cancela)", "Aperte um botão (Esc cancela)",
};

const OptionsTexts kSpanish = {
    "OPCIONES", "Música", "Efectos", "Pantalla completa", "Tamaño", "Teclas en pantalla",
    {"AUTO", "SIEMPRE", "NUNCA"},
    "SÍ", "NO", "CONTROLES",
    {"Izquierda", "Derecha", "Saltar", "Bajar", "Subir", "Pausa / volver", "Reiniciar nivel"},
    "Restablecer controles", "VOLVER", "Pulsa una tecla (Esc cancela)", "Pulsa un botón (Esc cancela)",
};

} // namespace

const OptionsTexts& options_texts(Lang l) {
    // A null pick means no table fits the language.
    const OptionsTexts* t = pick(l, kEnglish, kPortuguese, kSpanish);
    return t ? *t : kEnglish;
}

} // namespace menus
