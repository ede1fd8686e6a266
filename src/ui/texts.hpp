// Every word the game writes on screen. English is written here and in the screens as the key of
// each text (N_ marks it for the catalogue's template); a language's words come from its catalogue
// (po/CODE.po), English where it has none. To add a text, write it in English where it is used,
// run scripts/update-pot and give it its words in each PO file.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "shell/lang.hpp"

namespace ui {

// An English text as the catalogue knows it, with the context that tells it from the same
// English words meaning something else. N_ and NC_ only mark it for the template.
struct Words {
    std::string_view context, english;
};
constexpr Words N_(std::string_view english) { return {{}, english}; }
constexpr Words NC_(std::string_view context, std::string_view english) { return {context, english}; }
inline std::string_view tr(shell::Lang l, Words w) { return shell::tr(l, w.context, w.english); }
using shell::tr;

// The options panel's words.
struct OptionsTexts {
    std::string_view title, music, effects, fullscreen, scale, touch_keys;
    std::array<std::string_view, 3> touch_modes; // automatic, always, never
    std::string_view on, off, controls;
    std::array<std::string_view, 7> actions; // left right jump drop climb back restart
    std::string_view reset, back, press_key, press_button;
};

// The records' words: a try's time and deaths, and a better one's mark.
struct RecordTexts {
    std::string_view time, deaths, new_best;
};

struct Texts {
    std::string_view level;         // before a level's number: the select tiles, the pause menu, the transition
    std::string_view current_level; // the pause menu's heading
    // The transition's large words: the level just finished, the one it opened, the way home
    // after the last level.
    std::string_view completed, unlocked, home;
    // The end note: three large words behind it, then the note, its lines apart at line breaks,
    // and the signature for a language that sets the note as one paragraph.
    std::array<std::string_view, 3> end_words;
    std::string_view end_note;
    std::string_view end_signature;
    // What the share control sends, before the store link.
    std::string_view share_invitation;
    OptionsTexts options;
    RecordTexts records;
};

// The words of the language, English's where it lacks some; nullptr while no language is chosen.
const Texts* texts(shell::Lang lang);

// The words of the title's caption, the select screens' slogan, the credits' notice and the
// other game's pages, which every language shows in English today (its catalogue copies them)
// and may word as its own.
struct PromotionPage {
    std::string_view headline, tagline;
};
struct SharedTexts {
    std::string_view title_caption;
    std::array<std::string_view, 2> slogan;
    std::array<std::string_view, 2> notice;
    std::string_view other_game, other_game_line, badge_credit;
    std::string_view superb_title, revenge_and_love, not_over_yet, get_another;
    std::array<PromotionPage, 8> promotion;
};
// English while no language is chosen.
const SharedTexts& shared_texts(shell::Lang lang);

// "LEVEL 4" in the language; empty while no language is chosen.
std::string level_name(shell::Lang lang, int level);

} // namespace ui
