// Reading sound-effect parameter files: what a mistyped file reports, and where.
#include <gtest/gtest.h>

#include "synth/sfx.hpp"

namespace {

struct BadFile {
    const char* name;
    const char* text;
    int line;             // the line the message must point at
    const char* says;     // a part of the message
};
void PrintTo(const BadFile& c, std::ostream* os) { *os << c.name; }

class SfxParamErrors : public ::testing::TestWithParam<BadFile> {};

// The text is parsed from memory, and the path is only a label that has to come back in the
// message. Both parsing steps stand in one try block, so it does not matter which of them refuses
// the text. An exception of another type is not caught here and fails the test.
TEST_P(SfxParamErrors, NameTheFileAndLine) {
    const BadFile& c = GetParam();
    try {
        synth::parse_sfx(synth::parse_text(c.text, "sounds/snd_x.sfx"));
        FAIL() << "accepted: " << c.text;
    } catch (const synth::ParseError& e) {
        const std::string msg = e.what();
        EXPECT_NE(msg.find("sounds/snd_x.sfx:" + std::to_string(c.line) + ": "), std::string::npos) << msg;
        EXPECT_NE(msg.find(c.says), std::string::npos) << msg;
    }
}

INSTANTIATE_TEST_SUITE_P(, SfxParamErrors,
    ::testing::Values(
        BadFile{"no_equals", "wave = sine\nfrequency 440\n", 2, "expected 'key = value'"},
        BadFile{"misspelt_key", "wave = sine\n# pitch\nfrequncy = 440\n", 3, "unknown key 'frequncy'"},
        BadFile{"not_a_number", "frequency = 44O\n", 1, "must be a number"},
        BadFile{"comma_decimal", "volume = 0,5\n", 1, "must be a number"},
        BadFile{"out_of_range", "sustain = 0.1\nvolume = 3\n", 2, "between 0 and 1"},
        BadFile{"given_twice", "volume = 0.3\n\nvolume = 0.4\n", 3, "given twice"},
        BadFile{"unknown_wave", "wave = sqaure\n", 1, "must be one of square, saw, sine, triangle, noise"},
        BadFile{"section", "wave = sine\n[voice lead]\n", 2, "no sections"},
        BadFile{"open_heading", "[voice lead\n", 1, "must end with ']'"},
        BadFile{"empty_value", "volume =\n", 1, "has no value"},
        BadFile{"bad_flag", "arp_repeat = often\n", 1, "yes or no"},
        BadFile{"fractional_seed", "seed = 1.5\n", 1, "whole number"},
        BadFile{"no_length", "attack = 0\nsustain = 0\ndecay = 0\n", 3, "longer than 0"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SfxParams, ReadsEveryKeyAndKeepsDefaultsForTheRest) {
    // The text also covers Windows line ends, a comment after a value, a leading plus sign, an
    // exponent and a negative number.
    const auto p = synth::parse_sfx(synth::parse_text(
        "wave = noise   # hiss\r\n"
        "frequency = +1e3\r\n"
        "slide = -2.5\r\n"
        "arp_repeat = yes\r\n"
        "seed = 42\r\n",
        "t.sfx"));
    EXPECT_EQ(p.wave, synth::Wave::Noise);
    EXPECT_DOUBLE_EQ(p.frequency, 1000.0);
    EXPECT_DOUBLE_EQ(p.slide, -2.5);
    EXPECT_TRUE(p.arp_repeat);
    EXPECT_EQ(p.seed, 42u);
    // Untouched values are compared with a fresh SfxParams, so the test still holds when a default
    // changes.
    EXPECT_DOUBLE_EQ(p.volume, synth::SfxParams{}.volume);
    EXPECT_DOUBLE_EQ(p.duty, synth::SfxParams{}.duty);
}

// A '#' right after a letter belongs to the note, as in C#5, while one after a blank starts a
// comment.
TEST(TextFile, CommentsStartOnlyAfterABlank) {
    const auto f = synth::parse_text("# heading comment\n[pattern a]\nlead = C#5 - Db4 # the call\n", "t.tune");
    // The part before the first heading is a section of its own, even when it holds no entries, so
    // "[pattern a]" is the second one.
    ASSERT_EQ(f.sections.size(), 2u);
    EXPECT_EQ(f.sections[1].kind, "pattern");
    EXPECT_EQ(f.sections[1].name, "a");
    ASSERT_EQ(f.sections[1].entries.size(), 1u);
    EXPECT_EQ(f.sections[1].entries[0].value, "C#5 - Db4");
    EXPECT_EQ(f.sections[1].entries[0].line, 3);
}

// A file that cannot be opened raises the same ParseError as a mistake in its text, so callers
// need one handler for both.
TEST(TextFile, UnreadableFileIsNamed) {
    try {
        synth::read_text_file("/nonexistent/snd_gone.sfx");
        FAIL();
    } catch (const synth::ParseError& e) {
        EXPECT_NE(std::string(e.what()).find("/nonexistent/snd_gone.sfx"), std::string::npos);
    }
}

} // namespace
