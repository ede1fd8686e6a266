#include "ui/texts.hpp"

#include <map>

namespace ui {

namespace {

// The English of every text, marked for the catalogue's template.
struct EnglishOptions {
    Words title = N_("OPTIONS"), music = N_("Music"), effects = N_("Effects"), fullscreen = N_("Fullscreen"),
          scale = N_("Window size"), touch_keys = N_("On-screen keys");
    std::array<Words, 3> touch_modes{N_("AUTO"), N_("ALWAYS"), N_("NEVER")};
    Words on = N_("ON"), off = N_("OFF"), controls = N_("CONTROLS");
    std::array<Words, 7> actions{N_("Left"),  N_("Right"),        N_("Jump"),         N_("Drop"),
                                 N_("Climb"), N_("Pause / back"), N_("Restart level")};
    Words reset = N_("Reset controls"), back = N_("BACK"), press_key = N_("Press a key (Esc cancels)"),
          press_button = N_("Press a button (Esc cancels)");
};

struct English {
    Words level = N_("LEVEL"), current_level = N_("Current Level");
    Words completed = N_("COMPLETED"), unlocked = N_("UNLOCKED"), home = N_("HOME");
    std::array<Words, 3> end_words{N_("Congratulations"), N_("Thank You"), N_("Love")};
    Words end_note = N_("Congratulations! You Have \n"
                        "Successfully Completed The\n"
                        "Game. We Enjoyed Your Company\n"
                        "Thoughout The Journey.\n"
                        "\n"
                        "\n"
                        "Thank You For Playing Our Game.\n"
                        "- Orlund, TERVASK Game\n"
                        "Studio");
    Words end_signature = N_("- Orlund, TERVASK Game Studio");
    Words share_invitation =
        N_("I Invite You To Play This Beautifully Crafted Puzzle Flavor Adventure Game! Morbrindle");
    EnglishOptions options;
    // TRANSLATORS: before a time such as 0:19.73, on the completion screen and in the pause menu
    Words time = N_("TIME"),
          // TRANSLATORS: before the number of times the box broke in a level
          deaths = N_("DEATHS"),
          // TRANSLATORS: under a level's time on the completion screen, when it beat the best one
          new_best = N_("NEW BEST!");
};

template <std::size_t N>
std::array<std::string_view, N> translated(shell::Lang l, const std::array<Words, N>& english) {
    std::array<std::string_view, N> out;
    for (std::size_t i = 0; i < N; ++i) out[i] = tr(l, english[i]);
    return out;
}

OptionsTexts options_in(shell::Lang l, const EnglishOptions& e) {
    return {tr(l, e.title),    tr(l, e.music),      tr(l, e.effects), tr(l, e.fullscreen),
            tr(l, e.scale),    tr(l, e.touch_keys), translated(l, e.touch_modes),
            tr(l, e.on),       tr(l, e.off),        tr(l, e.controls), translated(l, e.actions),
            tr(l, e.reset),    tr(l, e.back),       tr(l, e.press_key), tr(l, e.press_button)};
}

Texts texts_in(shell::Lang l) {
    const English e;
    return {tr(l, e.level),     tr(l, e.current_level), tr(l, e.completed),
            tr(l, e.unlocked),  tr(l, e.home),          translated(l, e.end_words),
            tr(l, e.end_note),  tr(l, e.end_signature), tr(l, e.share_invitation),
            options_in(l, e.options),
            {tr(l, e.time),     tr(l, e.deaths),        tr(l, e.new_best)}};
}

struct EnglishShared {
    Words title_caption = NC_("title", "The Milky-Stones"); // the tip of the same words says something else
    std::array<Words, 2> slogan{N_("Unique Vertically"), N_("Scrolling Levels!")};
    // The studio's notice under the credits, as the studio words it.
    std::array<Words, 2> notice{N_("TERVASK and its logo are trademarks of their owner."),
                                N_("© TERVASK Game Studio. All rights reserved.")};
    Words other_game{{}, "KORVATH"}; // a name, the same in every language
    Words other_game_line = N_("Adventure & Shooter At It's Best");
    // The badge is our own drawing, so its credit line names no one else's trademark.
    Words badge_credit = N_("Store badge art by TERVASK Game Studio.");
    Words superb_title = N_("Superb Title"), revenge_and_love = N_("Revenge & Love");
    Words not_over_yet = N_("The Adventure Is Not Over Yet."), get_another = N_("Get Another Superb Title From Us!");
    std::array<std::array<Words, 2>, 8> promotion{{
        {N_("Adventure"), N_("Let's Go On Another Adventure")},
        {N_("Stunning"), N_("Stunning Visual Experience")},
        {N_("Deadly Traps"), N_("Go Through The Deadly Traps")},
        {N_("NO IAPs"), N_("A Powerful Arsenal - NO IAPs :)")},
        {N_("33 Achievements"), N_("33 Achievements To Complete")},
        {N_("Vertical Levels"), N_("Unique Vertically Scrolling Levels")},
        {N_("Climb Up Or Die"), N_("Climb Up Or Die")},
        {N_("Revenge"), N_("Kill The King & KORVATH")},
    }};
};

SharedTexts shared_in(shell::Lang l) {
    const EnglishShared e;
    SharedTexts t{tr(l, e.title_caption), translated(l, e.slogan), translated(l, e.notice), e.other_game.english,
                  tr(l, e.other_game_line), tr(l, e.badge_credit), tr(l, e.superb_title), tr(l, e.revenge_and_love),
                  tr(l, e.not_over_yet), tr(l, e.get_another), {}};
    for (std::size_t i = 0; i < t.promotion.size(); ++i)
        t.promotion[i] = {tr(l, e.promotion[i][0]), tr(l, e.promotion[i][1])};
    return t;
}

// Made once per language (nullptr: English), so a language lacking a text is named once.
template <class T, T (*make)(shell::Lang)>
const T& once_per_language(shell::Lang l) {
    static std::map<shell::Lang, T> made;
    auto it = made.find(l);
    if (it == made.end()) it = made.emplace(l, make(l)).first;
    return it->second;
}


} // namespace

const Texts* texts(shell::Lang lang) { return lang ? &once_per_language<Texts, texts_in>(lang) : nullptr; }

const SharedTexts& shared_texts(shell::Lang lang) { return once_per_language<SharedTexts, shared_in>(lang); }

std::string level_name(shell::Lang lang, int level) {
    const Texts* t = texts(lang);
    // Without this test the next line would dereference null when no language is chosen. With a
    // table, level 4 gives "LEVEL 4" in English and "NIVEL 4" in Spanish.
    if (!t) return "";
    return std::string(t->level) + " " + std::to_string(level);
}

} // namespace ui
