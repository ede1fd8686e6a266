/*
 * Checks how text is split into lines and where those lines are placed around an anchor at (0, 0).
 * The width of a string comes from a function passed in, so no real font is needed and the
 * expected positions can be worked out by counting characters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/draw/text_layout.hpp"

using plat::draw::layout_text;
using plat::draw::wrap_lines;
using Lines = std::vector<std::string>;

namespace {
// A stand-in font: every byte is 10 pixels wide.
double ten_per_char(std::string_view s) { return 10.0 * static_cast<double>(s.size()); }
} // namespace

TEST(TextWrap, BreaksOnSpacesAndNewlinesOnly) {
    struct Case {
        const char* name;
        const char* text;
        double width;
        Lines lines;
    };
    // With 10 per character, "aa bb" is 50 wide and fits a width of 50 exactly, while "aa bb cc"
    // would be 80, so cc starts a new line. The space at a break belongs to neither line, and a
    // word that is too wide is not split.
    const std::vector<Case> cases = {
        {"no wrap width never wraps", "aa bb cc dd", -1, {"aa bb cc dd"}},
        {"fits exactly", "aa bb", 50, {"aa bb"}},
        {"greedy on spaces", "aa bb cc dd", 50, {"aa bb", "cc dd"}},
        {"a word wider than the width keeps its own line", "a verylongword b", 40, {"a", "verylongword", "b"}},
        {"newline breaks", "one\ntwo", -1, {"one", "two"}},
        {"newline and wrap together", "aa bb cc\ndd", 50, {"aa bb", "cc", "dd"}},
        {"an empty line between paragraphs stays", "a\n\nb", -1, {"a", "", "b"}},
        {"a hash is just a character", "tip #1#2", -1, {"tip #1#2"}},
        {"carriage returns before newlines are dropped", "a\r\nb", -1, {"a", "b"}},
        {"empty text is one empty line", "", 100, {""}},
    };
    for (const Case& c : cases) EXPECT_EQ(wrap_lines(c.text, c.width, ten_per_char), c.lines) << c.name;
}

TEST(TextLayout, EachLineIsAlignedOnItsOwnAgainstTheAnchor) {
    plat::TextStyle style;
    style.halign = plat::HAlign::Center;
    style.valign = plat::VAlign::Middle;
    // The widths are 30, 20 and 50, so centring gives x of -15, -10 and -25. Three lines of 12
    // make a block of 36, whose top is at -18.
    const auto placed = layout_text("abc\nde\nfghij", style, 12, ten_per_char);
    ASSERT_EQ(placed.size(), 3u);
    EXPECT_DOUBLE_EQ(placed[0].x, -15);
    EXPECT_DOUBLE_EQ(placed[1].x, -10);
    EXPECT_DOUBLE_EQ(placed[2].x, -25);
    EXPECT_DOUBLE_EQ(placed[0].y, -18) << "three lines of 12 centred on the anchor";
    EXPECT_DOUBLE_EQ(placed[1].y, -6);
    EXPECT_DOUBLE_EQ(placed[2].y, 6);

    style.halign = plat::HAlign::Right;
    style.valign = plat::VAlign::Bottom;
    // Aligned right, a line starts its full width before the anchor; aligned to the bottom, two
    // lines of 20 start at -40 so that the block ends at 0.
    const auto right = layout_text("abc\nde", style, 20, ten_per_char);
    EXPECT_DOUBLE_EQ(right[0].x, -30);
    EXPECT_DOUBLE_EQ(right[1].x, -20);
    EXPECT_DOUBLE_EQ(right[0].y, -40);
    EXPECT_DOUBLE_EQ(right[1].y, -20);

    style.halign = plat::HAlign::Left;
    style.valign = plat::VAlign::Top;
    const auto left = layout_text("abc\nde", style, 20, ten_per_char);
    EXPECT_DOUBLE_EQ(left[1].x, 0);
    EXPECT_DOUBLE_EQ(left[1].y, 20);
}

TEST(TextLayout, WrappedLinesNeverPrintOverEachOther) {
    plat::TextStyle style;
    // Letters 16 tall on lines 5 apart: the second line steps down a whole letter height.
    const auto two = layout_text("abc\nde", style, 5, ten_per_char, 16);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_DOUBLE_EQ(two[0].y, 0);
    // The step is the larger of line spacing and letter height: 16 over 5 here, and 20 over 16 in
    // the last check.
    EXPECT_DOUBLE_EQ(two[1].y, 16);
    // A single line is placed as it always was, whatever its letters' height.
    style.valign = plat::VAlign::Middle;
    EXPECT_DOUBLE_EQ(layout_text("abc", style, 5, ten_per_char, 16)[0].y, layout_text("abc", style, 5, ten_per_char)[0].y);
    // Lines spaced wider than their letters keep their spacing.
    style.valign = plat::VAlign::Top;
    EXPECT_DOUBLE_EQ(layout_text("abc\nde", style, 20, ten_per_char, 16)[1].y, 20);
}

TEST(TextLayout, CentredLinesStartOnAWholePixel) {
    plat::TextStyle style;
    style.halign = plat::HAlign::Center;
    style.valign = plat::VAlign::Middle;
    // Three characters of 7 are 21 wide, so the exact start would be -10.5, and a line of 13 would
    // start at -6.5. Half pixels would blur or unevenly space the letters, so these become -11 and
    // -7.
    const auto placed = layout_text("abc", style, 13, [](std::string_view s) { return 7.0 * s.size(); });
    EXPECT_DOUBLE_EQ(placed[0].x, -11);
    EXPECT_DOUBLE_EQ(placed[0].y, -7);
}
