// Breaking a text into lines and placing each line, before any pixel is drawn.
//
// Kept apart from the font code so the rules (wrap on spaces, "\n" breaks, alignment of each
// line against the anchor) can be checked with a stand-in for the font's measure.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.hpp"

namespace plat::draw {

// Width of a piece of text in unscaled font pixels.
using MeasureText = std::function<double(std::string_view)>;

struct PlacedLine {
    std::string text;
    double x = 0, y = 0; // top left, unscaled font pixels, relative to the anchor
    double width = 0;
};

// Splits on "\n", then wraps each paragraph on spaces so no line is wider than wrap_width
// (a single word wider than that keeps a line of its own). wrap_width < 0 never wraps.
std::vector<std::string> wrap_lines(std::string_view utf8, double wrap_width, const MeasureText& measure);

// Lines placed by the style's alignment; line_height is the distance between line tops. When
// that is less than the letters are tall (glyph_height), lines of a wrapped text step by the
// letters' height instead, so they never print over each other; a block still counts one
// line_height for its last line, so single lines sit exactly where they always did.
std::vector<PlacedLine> layout_text(std::string_view utf8, const TextStyle& style, double line_height,
                                    const MeasureText& measure, double glyph_height = 0);

} // namespace plat::draw
