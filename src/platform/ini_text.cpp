/*
 * Splits a settings text into lines that keep their exact bytes, and edits it by replacing or
 * inserting single lines. The constructor sorts lines into headers, keys and others, and stamps
 * each key with the section it sits in. Lookups use those parsed fields while text() joins the raw
 * bytes, so set() has to keep both in step. What key_line() writes, the constructor must read back
 * as the same key and value.
 */
#include "platform/ini_text.hpp"

namespace plat {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool is_blank(char c) { return c == ' ' || c == '\t'; }

bool has_control(std::string_view s) {
    for (char c : s) {
        const auto u = static_cast<unsigned char>(c);
        // Without the unsigned cast, UTF-8 bytes from 0x80 up would be negative where char is
        // signed, and would count as control characters.
        if (u < 0x20 || u == 0x7f) return true;
    }
    return false;
}

// A lone quote mark does not count as a quoted value; the constructor relies on the length of two
// when it cuts both ends off.
bool is_quoted(std::string_view v) { return v.size() >= 2 && v.front() == '"' && v.back() == '"'; }

// A value that trimming or unquoting would change on the way back in is written in quotes.
bool needs_quotes(std::string_view v) {
    if (v.empty()) return false;
    const auto first = static_cast<unsigned char>(v.front());
    const auto last = static_cast<unsigned char>(v.back());
    // A value that already has quotes at both ends gets a second pair, since reading strips
    // exactly one. One with a quote at a single end comes back unchanged and stays bare.
    return first <= ' ' || last <= ' ' || is_quoted(v);
}

// The empty name passes, as it stands for the unnamed section. A ']' inside would end the header
// early on the next read.
bool valid_section(std::string_view s) {
    return !has_control(s) && s.find(']') == std::string_view::npos && ini_trim(s) == s;
}

// Reading splits at the first '=', and a leading '[', ';' or '#' would turn the line into a header
// or a comment.
bool valid_key(std::string_view k) {
    return !k.empty() && !has_control(k) && k.find('=') == std::string_view::npos && ini_trim(k) == k &&
           k.front() != '[' && k.front() != ';' && k.front() != '#';
}

std::string_view line_ending(std::string_view line) {
    // Tested before the plain newline, which a "\r\n" line ends with too.
    if (line.ends_with("\r\n")) return "\r\n";
    if (line.ends_with('\n')) return "\n";
    return {};
}

} // namespace

std::string_view ini_trim(std::string_view s) {
    while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
    return s;
}

bool IniText::can_hold(std::string_view section, std::string_view key) {
    return valid_section(section) && valid_key(key);
}

std::string IniText::key_line(std::string_view key, std::string_view value) {
    std::string out(key);
    out += '=';
    if (needs_quotes(value)) {
        out += '"';
        out += value;
        out += '"';
    } else {
        out += value;
    }
    return out;
}

IniText::IniText(std::string_view text) {
    // The mark is kept as a line of its own, so keys added to the unnamed section go after it.
    if (text.starts_with(kByteOrderMark)) {
        lines_.push_back(Line{std::string(kByteOrderMark), Line::Kind::Other, {}, {}, {}});
        text.remove_prefix(kByteOrderMark.size());
    }

    std::string section;
    // Under a header we cannot read, the keys' section is unknown, so they are left alone.
    bool section_known = true;

    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        // The newline stays with its line, and a last line without one takes what is left:
        // "a=1\nb=2" splits into sizes 4 and 3.
        const std::size_t size = end == std::string_view::npos ? text.size() : end + 1;
        Line out{std::string(text.substr(0, size)), Line::Kind::Other, {}, {}, {}};
        text.remove_prefix(size);

        // This view points into out.text, so nothing may use it once `out` has been moved into
        // lines_.
        std::string_view line = out.text;
        if (line.ends_with('\n')) line.remove_suffix(1);
        if (line.ends_with('\r')) line.remove_suffix(1);
        line = ini_trim(line);
        if (line.empty() || line.front() == ';' || line.front() == '#') {
            lines_.push_back(std::move(out));
            continue;
        }

        if (line.front() == '[') {
            const std::size_t close = line.find(']');
            const std::string_view name = close == std::string_view::npos
                                              ? std::string_view{}
                                              : ini_trim(line.substr(1, close - 1));
            const std::string_view rest =
                close == std::string_view::npos ? std::string_view{} : ini_trim(line.substr(close + 1));
            // "[video] ; note" is a header, "[video] x" is not. After an unreadable one, key lines
            // are stored as Other until the next readable header, so neither value() nor set()
            // sees them.
            section_known = close != std::string_view::npos && !has_control(name) &&
                            (rest.empty() || rest.front() == ';' || rest.front() == '#');
            if (section_known) {
                section = name;
                out.kind = Line::Kind::Header;
                out.section = section;
            }
            lines_.push_back(std::move(out));
            continue;
        }

        const std::size_t eq = line.find('=');
        const std::string_view key = eq == std::string_view::npos ? std::string_view{} : ini_trim(line.substr(0, eq));
        if (section_known && !key.empty() && !has_control(key)) {
            // Only the first '=' splits, so "a=b=c" gives the key "a" and the value "b=c".
            std::string_view value = ini_trim(line.substr(eq + 1));
            if (is_quoted(value)) value = value.substr(1, value.size() - 2);
            out.kind = Line::Kind::Key;
            out.section = section;
            out.key = key;
            out.value = value;
        }
        lines_.push_back(std::move(out));
    }
}

// The result is a view into the stored line, so it must be copied if it has to outlive a later
// set().
std::optional<std::string_view> IniText::value(std::string_view section, std::string_view key) const {
    for (const Line& l : lines_)
        if (l.kind == Line::Kind::Key && l.section == section && l.key == key) return l.value;
    return std::nullopt;
}

std::vector<IniEntry> IniText::entries() const {
    std::vector<IniEntry> out;
    for (const Line& l : lines_)
        if (l.kind == Line::Kind::Key) out.push_back(IniEntry{l.section, l.key, l.value});
    return out;
}

std::string IniText::text() const {
    std::string out;
    for (const Line& l : lines_) out += l.text;
    return out;
}

bool IniText::set(std::string_view section, std::string_view key, std::string_view value) {
    // The line count stands for "section not found". Headers count as well as keys, so an empty
    // section gets its key right below its header. Other lines do not: in "[a]", "x=1", "", "[b]"
    // a new key for "a" goes in at index 2, ahead of the blank line.
    std::size_t last_of_section = lines_.size();
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        Line& l = lines_[i];
        if (l.section != section || l.kind == Line::Kind::Other) continue;
        if (l.kind == Line::Kind::Key && l.key == key) {
            // An equal value leaves the line's own spacing and quotes alone and tells the caller
            // there is nothing to save.
            if (l.value == value) return false;
            const std::string ending(line_ending(l.text));
            // key_line() gives no line ending, so the old one is put back; a last line without a
            // newline stays that way.
            l.text = key_line(key, value) + ending;
            l.value = value;
            return true;
        }
        last_of_section = i;
    }

    Line line{key_line(key, value), Line::Kind::Key, std::string(section), std::string(key), std::string(value)};
    if (last_of_section < lines_.size()) {
        insert(last_of_section + 1, std::move(line));
        return true;
    }
    const std::size_t first = !lines_.empty() && lines_.front().text == kByteOrderMark ? 1 : 0;
    if (section.empty()) {
        // Keys ahead of every header belong to the unnamed section and need no header of their own.
        // At the very start of a file, a key beginning with the mark's bytes would lose them to it
        // on the next read, so a blank line goes first.
        std::size_t at = first;
        if (at == 0 && line.key.starts_with(kByteOrderMark)) insert(at++, Line{});
        insert(at, std::move(line));
        return true;
    }
    // A blank line sets the new section apart, unless the text is empty or holds just the mark.
    if (lines_.size() > first) insert(lines_.size(), Line{});
    insert(lines_.size(), Line{"[" + std::string(section) + "]", Line::Kind::Header, std::string(section), {}, {}});
    insert(lines_.size(), std::move(line));
    return true;
}

// Puts a line at `at` (its text without an ending), ending it the way the line before it ends.
void IniText::insert(std::size_t at, Line line) {
    // Used where there is no earlier line to copy from: at the very start, or right after the
    // mark, which has no ending of its own and must not be given one.
    std::string_view ending = "\n";
    if (at > 0 && lines_[at - 1].text != kByteOrderMark) {
        Line& before = lines_[at - 1];
        if (line_ending(before.text).empty()) before.text += '\n'; // a cut last line
        ending = line_ending(before.text);
    }
    line.text += ending;
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
}

} // namespace plat
