// Every screen in every language reads cleanly: no two different texts print over each other
// and none runs off the screen. The screens are the ones the screen sheets show (the first
// start, the main menu and its side screens, the promotion pages, the rating questions, the
// select screens, a locked preview, the pause menu, the completion screen, the thank-you note,
// each level's first view and each of its tips open).
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "screen_tour/tour.hpp"

namespace {

plat::DrawnText text(const std::string& words, std::vector<plat::Rect> ink) {
    plat::DrawnText t;
    t.text = words;
    t.ink = std::move(ink);
    return t;
}

TEST(ScreenCheck, FindsTextsOverEachOtherAndPastTheEdgeButNotATextsOwnLayers) {
    struct Case {
        const char* what;
        std::vector<plat::DrawnText> texts;
        std::size_t faults;
        std::vector<tour::Art> art = {};
    };
    const std::vector<Case> cases = {
        {"side by side", {text("LEVEL", {{100, 50, 40, 10}}), text("2", {{141, 50, 8, 10}})}, 0},
        {"touching along an edge", {text("LEVEL", {{100, 50, 40, 10}}), text("2", {{140, 50, 8, 10}})}, 0},
        {"a number on a word", {text("LEVEL", {{100, 50, 40, 10}}), text("2", {{116, 52, 8, 10}})}, 1},
        {"on the second line of a text", {text("climb the\nladder", {{0, 0, 60, 8}, {10, 10, 40, 8}}), text("L", {{45, 12, 6, 6}})}, 1},
        {"a shadow and a glow", {text("TAP", {{10, 10, 30, 8}}), text("TAP", {{10, 11, 30, 8}}), text("TAP", {{0, 0, 50, 28}})}, 0},
        {"past the bottom edge", {text("CASA", {{200, 262, 40, 9}})}, 1},
        {"past the left edge", {text("Adventure", {{-12, 100, 80, 20}})}, 1},
        {"just inside the corner", {text("OK", {{470, 260, 10, 10}})}, 0},
        {"scrolled wholly out of the view", {text("far below", {{100, 400, 80, 10}}), text("far", {{100, 400, 20, 10}})}, 0},
        {"a wrapped word on the box", {text("climb the\nladder", {{0, 0, 60, 8}, {10, 10, 40, 8}})}, 1, {{"sp_box", {30, 12, 16, 16}}}},
        {"just above the box", {text("climb", {{0, 0, 60, 8}})}, 0, {{"sp_box", {30, 8, 16, 16}}}},
    };
    for (const Case& c : cases) {
        tour::Shot shot;
        shot.name = c.what;
        shot.texts = c.texts;
        shot.keep_clear = c.art;
        const auto faults = tour::collisions(shot);
        EXPECT_EQ(faults.size(), c.faults) << c.what << (faults.empty() ? "" : ": " + faults[0]);
        EXPECT_EQ(tour::colliding_boxes(shot).empty(), c.faults == 0) << c.what;
    }
}

// The game's languages and the tests' own, which has no C++ of its own: only its PO file and
// its record.
const tour::Options kTour{MORBRINDLE_BUILD_ASSETS, {}, MORBRINDLE_FIXTURE_LANGUAGES};

std::vector<tour::Language> tour_languages() {
    try {
        return tour::languages(kTour);
    } catch (const std::exception& e) {
        std::cerr << "the languages cannot be read: " << e.what() << "\n";
        return {};
    }
}

class ScreenLayout : public ::testing::TestWithParam<tour::Language> {};

TEST_P(ScreenLayout, EveryScreenReadsCleanly) {
    std::vector<std::string> faults;
    std::set<std::string> seen;
    std::size_t with_texts = 0;
    tour::run(kTour, GetParam(), [&](const tour::Shot& shot) {
        seen.insert(shot.name);
        with_texts += !shot.texts.empty();
        for (const std::string& f : tour::collisions(shot)) faults.push_back(shot.name + ": " + f);
    });
    // The tour really went everywhere, and really saw the words there.
    for (const char* name : {"first_start", "main_menu", "language_from_menu", "developer_info", "exit_question",
                             "promotion", "promotion_9", "like_question", "rate_us", "select_1", "select_4",
                             "locked_preview", "pause_menu", "completion", "thank_you", "level_1", "level_20",
                             "level_1_tip_4", "level_6_tip_1"})
        EXPECT_TRUE(seen.count(name)) << name;
    EXPECT_GE(seen.size(), 51u);
    EXPECT_GE(with_texts, 30u);

    std::string list;
    for (const std::string& f : faults) list += "\n  " + f;
    EXPECT_TRUE(faults.empty()) << faults.size() << " texts collide or leave the screen:" << list;
}

// In the tests' language every word comes from its PO file, whose words carry accents on their
// vowels: a word without them is one the catalogue does not hold, or one that language lacks.
TEST(ScreenTexts, InALanguageOfDataAloneEveryWordOnEveryScreenIsItsOwn) {
    const std::vector<tour::Language> langs = tour::languages(kTour);
    const auto test = std::find_if(langs.begin(), langs.end(), [](const tour::Language& l) { return l.code == "TST"; });
    ASSERT_NE(test, langs.end());
    std::set<std::string> foreign;
    tour::run(kTour, *test, [&](const tour::Shot& shot) {
        for (const plat::DrawnText& t : shot.texts)
            if (t.text.find_first_of("aeiouAEIOU") != std::string::npos) foreign.insert(t.text);
    });
    const std::set<std::string> expected = {
        "Current Level", // left out of its PO file: shown in English
        "KORVATH", "A",  // the other game's name, and the pad button's letter
        // The tip shown in English in every language.
        "Open the exit gate", "Exit gate will open after collecting", "all the Milky-Stones",
        // The studio's notice, which its PO file keeps as the studio words it.
        "TERVASK and its logo are trademarks of their owner.", "© TERVASK Game Studio. All rights reserved."};
    std::string list;
    for (const std::string& t : foreign) list += "\n  " + t;
    EXPECT_EQ(foreign, expected) << list;
}

INSTANTIATE_TEST_SUITE_P(Languages, ScreenLayout, ::testing::ValuesIn(tour_languages()),
                         [](const auto& info) { return std::string(info.param.code); });

} // namespace
