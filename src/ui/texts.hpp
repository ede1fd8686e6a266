// Every word the game writes on screen, one table per language. A screen asks for the table of
// the player's language and reads its entry; to add a text, add a field to Texts and give it
// its words in each language's table in texts.cpp (the tips keep theirs in tip_texts).
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "shell/lang.hpp"

namespace ui {

struct Texts {
    std::string_view level;         // before a level's number: the select tiles, the pause menu, the transition
    std::string_view current_level; // the pause menu's heading
    // The transition's large words: the level just finished, the one it opened, the way home
    // after the last level.
    std::string_view completed, unlocked, home;
    // The end note: three large words behind it, then the note. English sets it line by line
    // (empty lines are paragraph breaks); the others wrap one paragraph over the signature.
    std::array<std::string_view, 3> end_words;
    std::array<std::string_view, 9> end_note_lines;
    std::string_view end_note;
    std::string_view end_signature;
    // What the share control sends, before the store link.
    std::string_view share_invitation;
};

// The table of the language; nullptr while no language is chosen.
const Texts* texts(shell::Lang lang);

// The words every language shows alike: the title's caption, the select screens' slogan, the
// credits' notice and the other game's pages.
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
const SharedTexts& shared_texts();

// "LEVEL 4" in the language; empty while no language is chosen.
std::string level_name(shell::Lang lang, int level);

} // namespace ui
