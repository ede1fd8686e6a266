/*
 * Turns a text into lines with positions relative to an anchor, using a measuring function passed
 * in by the caller. wrap_lines cuts at line breaks and hands each paragraph to wrap_paragraph,
 * which fills lines word by word; layout_text then aligns the block vertically and each line
 * horizontally.
 */
#include "platform/draw/text_layout.hpp"

#include <algorithm>

#include <cmath>

namespace plat::draw {

namespace {

void wrap_paragraph(std::string_view para, double wrap_width, const MeasureText& measure,
                    std::vector<std::string>& out) {
    if (wrap_width < 0) {
        out.emplace_back(para);
        return;
    }
    // The flag tells "no word yet" from a line that is empty because the paragraph starts with a
    // space.
    std::string line;
    bool started = false;
    std::size_t pos = 0;
    while (true) {
        const std::size_t space = para.find(' ', pos);
        const std::string_view word = para.substr(pos, space == std::string_view::npos ? std::string_view::npos : space - pos);
        if (!started) {
            line.assign(word);
            started = true;
        } else {
            std::string candidate = line + ' ';
            candidate.append(word);
            // With 10 pixels a character and a width of 50, "ab cd ef" keeps "ab cd" (50 is not
            // over) and moves "ef" down, dropping the space between. An empty line is not pushed
            // out, so a leading space makes no blank line before a wide word.
            if (measure(candidate) > wrap_width && !line.empty()) {
                out.push_back(std::move(line));
                line.assign(word);
            } else {
                line = std::move(candidate);
            }
        }
        if (space == std::string_view::npos) break;
        pos = space + 1;
    }
    // Runs for an empty paragraph too, so blank lines keep their place and an empty text gives one
    // empty line.
    out.push_back(std::move(line));
}

} // namespace

std::vector<std::string> wrap_lines(std::string_view utf8, double wrap_width, const MeasureText& measure) {
    std::vector<std::string> lines;
    std::size_t pos = 0;
    while (true) {
        const std::size_t nl = utf8.find('\n', pos);
        std::string_view para = utf8.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        if (!para.empty() && para.back() == '\r') para.remove_suffix(1);
        wrap_paragraph(para, wrap_width, measure, lines);
        if (nl == std::string_view::npos) break;
        pos = nl + 1;
    }
    return lines;
}

std::vector<PlacedLine> layout_text(std::string_view utf8, const TextStyle& style, double line_height,
                                    const MeasureText& measure, double glyph_height) {
    std::vector<std::string> lines = wrap_lines(utf8, style.wrap_width, measure);
    const double step = std::max(line_height, glyph_height);
    // Three lines with line_height 8 and glyph_height 10 step by 10 and make a block of 10 * 2 + 8
    // = 28; centred, their tops are at -14, -4 and 6.
    const double block_height = lines.empty() ? 0 : step * static_cast<double>(lines.size() - 1) + line_height;
    double top = 0;
    // Centred blocks and lines start on a whole font pixel, so pixel fonts stay sharp.
    if (style.valign == VAlign::Middle) top = std::floor(-block_height / 2);
    if (style.valign == VAlign::Bottom) top = -block_height;

    std::vector<PlacedLine> placed;
    placed.reserve(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        PlacedLine p;
        p.width = lines[i].empty() ? 0 : measure(lines[i]);
        // Floor goes towards the left: a width of 15 starts at -8, not -7.
        if (style.halign == HAlign::Center) p.x = std::floor(-p.width / 2);
        if (style.halign == HAlign::Right) p.x = -p.width;
        p.y = top + step * static_cast<double>(i);
        p.text = std::move(lines[i]);
        placed.push_back(std::move(p));
    }
    return placed;
}

} // namespace plat::draw
