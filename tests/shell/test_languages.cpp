// A language is data: its record and its catalogue. What a language lacks shows in English and is
// named once; a record that cannot be read is told and left out.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/assets.hpp"
#include "platform/scratch_dir.hpp"
#include "shell/globals.hpp"
#include "shell/lang.hpp"
#include "support/game_harness.hpp"

namespace {

class Languages : public ::testing::Test {
protected:
    void SetUp() override {
        for (const std::string& p : shell::load_languages(MORBRINDLE_FIXTURE_LANGUAGES)) ADD_FAILURE() << p;
        shell::set_language_warnings([this](const std::string& m) { warnings.push_back(m); });
    }
    void TearDown() override { shell::set_language_warnings({}); }
    std::vector<std::string> warnings;
};

TEST_F(Languages, ATextMissingFromACatalogueShowsInEnglishNamedOnce) {
    const shell::Lang test = shell::lang_from_code("TST");
    ASSERT_TRUE(test);
    EXPECT_EQ(shell::tr(test, "LEVEL"), "LÉVÉL");
    EXPECT_EQ(shell::tr(test, "obj_tip_level_2_tip_4", "Black hurts"), "Bláck húrts");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(shell::tr(test, "Current Level"), "Current Level");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("TST"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("Current Level"), std::string::npos) << warnings[0];
    // English is the key itself, and no language chosen shows it too: neither is a loss.
    EXPECT_EQ(shell::tr(shell::lang_from_code("ENG"), "Current Level"), "Current Level");
    EXPECT_EQ(shell::tr(nullptr, "Current Level"), "Current Level");
    EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(Languages, AWordedSpriteMissingForALanguageShowsTheEnglishNamedOnce) {
    const plat::Manifest assets = plat::Manifest::load(MORBRINDLE_BUILD_ASSETS);
    const shell::Lang por = shell::lang_from_code("POR"), test = shell::lang_from_code("TST");
    EXPECT_EQ(shell::worded_sprite(assets, por, "sp_resume"), "sp_POR_resume");
    EXPECT_EQ(shell::worded_sprite(assets, por, "sp_exit"), "sp_POR_quit"); // its record names its own
    EXPECT_EQ(shell::worded_sprite(assets, shell::lang_from_code("ENG"), "sp_exit"), "sp_exit");
    EXPECT_TRUE(warnings.empty());
    for (int i = 0; i < 2; ++i) EXPECT_EQ(shell::worded_sprite(assets, test, "sp_resume"), "sp_resume");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("sp_TST_resume"), std::string::npos) << warnings[0];
    // A worded picture whose sprite is missing is English's whole.
    const auto art = shell::art(assets, test, "exit_question");
    ASSERT_EQ(art.size(), 1u);
    EXPECT_EQ(art[0].sprite, "sp_exit_question");
}

TEST_F(Languages, WhatARecordLeavesOutComesFromEnglish) {
    const shell::Lang test = shell::lang_from_code("TST"), eng = shell::lang_from_code("ENG");
    EXPECT_EQ(shell::font(test, "heading"), "fnt_press_start_p2_medium_LEVEL");
    EXPECT_EQ(shell::layout_number(test, "pause.name_y"), 47);
    // Its record gives no size for the buttons; English's is the one.
    EXPECT_EQ(shell::layout_number(test, "button_scale"), shell::layout_number(eng, "button_scale"));
    EXPECT_EQ(shell::layout_number(test, "no.such.place", 7), 7);
    EXPECT_TRUE(shell::font(test, "no such role").empty());
}

TEST(LanguageRecords, ABadRecordIsToldAndTheOthersLoad) {
    struct Case {
        const char* what;
        const char* record;
    };
    const Case bad[] = {
        {"not JSON", "{\"code\": "},
        {"no code", R"({"number": 40})"},
        {"no number", R"({"code": "BAD"})"},
        {"a number of 0", R"({"code": "BAD", "number": 0})"},
        {"a font that is no text", R"({"code": "BAD", "number": 40, "fonts": {"heading": 3}})"},
        {"a place that is no number", R"({"code": "BAD", "number": 40, "layout": {"pause.name_y": "up"}})"},
        {"art with no sprite", R"({"code": "BAD", "number": 40, "art": {"locked": [{"y": 3}]}})"},
    };
    for (const Case& c : bad) EXPECT_THROW(shell::parse_language(c.record, ""), std::runtime_error) << c.what;

    const plat::ScratchDir dir("morbrindle-lang-");
    std::ofstream(dir.path() / "bad.json") << bad[1].record;
    std::ofstream(dir.path() / "new.json") << R"({"code": "NEW", "number": 41, "layout": {"pause.name_y": [1, 2]}})";
    std::filesystem::create_directory(dir.path() / "texts");
    std::ofstream(dir.path() / "texts" / "new.json") << R"({"texts": {"LEVEL": "NÍV", "HOME": ""}})";
    // The same code again, and a known number: both left out, and neither counts as a fault.
    std::ofstream(dir.path() / "por.json") << R"({"code": "POR", "number": 42})";
    std::ofstream(dir.path() / "two.json") << R"({"code": "TWO", "number": 2})";
    const std::vector<std::string> problems = shell::load_languages(dir.path());
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("bad.json"), std::string::npos) << problems[0];
    const shell::Lang added = shell::lang_from_number(41);
    ASSERT_TRUE(added);
    EXPECT_EQ(shell::tr(added, "LEVEL"), "NÍV");
    EXPECT_EQ(shell::tr(added, "HOME"), "HOME"); // an empty translation is none
    EXPECT_EQ(shell::layout(added, "pause.name_y").size(), 2u);
    EXPECT_FALSE(shell::lang_from_code("TWO"));
    EXPECT_EQ(shell::lang_from_number(2), shell::lang_from_code("POR"));
    EXPECT_EQ(shell::lang_number(shell::lang_from_code("POR")), 2);
    // A folder that is not there is one problem, not a crash.
    EXPECT_EQ(shell::load_languages(dir.path() / "none").size(), 1u);
}

} // namespace

namespace {

// A language that is only data, chosen by its number in the settings file, is the game's
// language from start-up on, down to the words the platform shows about the clipboard.
TEST_F(Languages, ALanguageOfDataAloneIsChosenByItsStoredNumber) {
    testing_support::TempDir dir;
    std::ofstream(dir.path() / "MBR_DATA.ini") << "[language]\nset=9\n";
    testing_support::GameHarness h({}, dir.path());
    h.run(3);
    EXPECT_EQ(h.world().room().name, "rm_main_menu");
    EXPECT_EQ(shell::lang_code(h.globals().lang), "TST");
    EXPECT_EQ(h.dump()["globals"]["lang"], "TST");
    EXPECT_EQ(h.backend().system().words().text_copied, "Cópíéd tó thé clípbóárd");
    EXPECT_EQ(h.backend().system().words().link_failed, "Cóúld nót ópén thé línk:");
    h.globals().lang = shell::lang_from_code("ENG");
    h.run(1);
    EXPECT_EQ(h.backend().system().words().text_copied, "Copied to the clipboard");
}

} // namespace
