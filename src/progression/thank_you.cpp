#include "progression/thank_you.hpp"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/real.hpp"
#include "engine/world.hpp"
#include "progression/overlay.hpp"
#include "shell/globals.hpp"
#include "shell/text.hpp"

namespace progression {

namespace {

struct Words {
    const char* lang;
    const char* font;
    double wrap;
    std::array<const char*, 3> words; // at y 20, 120 and 200
};

constexpr std::array<Words, 3> kBigWords = {{
    {"ENG", "fnt_d3_big", 600, {"Congratulations", "Thank You", "Love"}},
    {"POR", "fnt_press_start_p2_medium_LEVEL", 700, {"Parabéns!", "Obrigado", "Ame"}},
    {"SPA", "fnt_press_start_p2_medium_LEVEL", 700, {"Felicidades!", "Gracias", "Amor"}},
}};
constexpr std::array<double, 3> kBigWordY = {20, 120, 200};

struct Line {
    double y;
    const char* text;
};

// The English note is set line by line; two lines are left empty as paragraph breaks.
constexpr std::array<Line, 9> kEnglishLines = {{
    {40, "Congratulations! You Have "},
    {60, "Successfully Completed The"},
    {80, "Game. We Enjoyed Your Company"},
    {100, "Thoughout The Journey."},
    {120, ""},
    {140, ""},
    {160, "Thank You For Playing Our Game."},
    {180, "- Orlund, TERVASK Game"},
    {200, "Studio"},
}};

constexpr const char* kPortugueseNote =
    "Parabéns! Você completou com sucesso o jogo. Nós apreciamos a sua empresa ao longo da jornada. "
    "Obrigado por jogar o nosso jogo.";
constexpr const char* kSpanishNote =
    "¡Felicidades! Has completado con éxito el juego. Disfrutamos de su compañía a lo largo del viaje. "
    "Gracias por jugar nuestro juego.";
constexpr const char* kSignature = "- Orlund, TERVASK Game Studio";

} // namespace

void obj_thank_you_note::on_create() {
    alpha = 0;
    timer[0] = 23 * world().room_speed();
}

void obj_thank_you_note::on_frame() {
    if (eng::rle(alpha, 1)) alpha += 0.01;
}

void obj_thank_you_note::on_timer(int t) {
    if (t == 0) world().goto_room("rm_main_menu");
}

void obj_thank_you_note::on_draw_overlay() {
    eng::World& w = world();
    shell::set_align(w, plat::HAlign::Center, plat::VAlign::Middle);
    shell::set_color(w, plat::kWhite);
    draw_dimming(w, std::min(alpha, 0.7));
    const std::string& lang = shell::globals(w).lang;
    for (const Words& big : kBigWords) {
        if (lang != big.lang) continue;
        for (std::size_t i = 0; i < big.words.size(); ++i)
            write(w, big.font, 240, kBigWordY[i], big.words[i], kGrey, std::min(alpha, 0.5), 10, big.wrap);
    }
    const double a = std::min(alpha, 1.0);
    if (lang == "ENG") {
        for (const auto& [colour, drop] : {std::pair{plat::kBlack, 2.0}, std::pair{plat::kWhite, 0.0}})
            for (const Line& l : kEnglishLines)
                if (*l.text != '\0') write(w, "fnt_d3_xsmall", 240, l.y + drop, l.text, colour, a, 5, 1000);
    } else if (lang == "POR" || lang == "SPA") {
        const char* note = lang == "POR" ? kPortugueseNote : kSpanishNote;
        const char* font = "fnt_press_start_p2_medium";
        write(w, font, 240, 102, note, plat::kBlack, a, 25, 400);
        write(w, font, 240, 226, kSignature, plat::kBlack, a, 25, 400);
        write(w, font, 240, 100, note, plat::kWhite, a, 25, 400);
        write(w, font, 240, 224, kSignature, plat::kWhite, a, 25, 400);
    }
    shell::set_color(w, plat::kWhite);
    shell::set_alpha(w, 1);
    w.video().set_overlay(plat::kOverlayWidth, plat::kOverlayHeight);
}

void obj_thank_you_note::fields(eng::FieldVisitor& v) { v.field("alpha", alpha); }

} // namespace progression
