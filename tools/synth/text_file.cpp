/*
 * Turns the text of a sound source into sections of key = value entries, each tagged with its line
 * number, then reads one section by key with type and range checks. parse_text judges only the
 * shape of the lines: repeated keys and unknown section kinds pass through it, and their meaning
 * is left to the caller. Fields works on that result, refusing repeated keys when it is built and
 * noting each key it is asked for, so finish() must come after the last read. Malformed content is
 * refused through TextFile::fail, which throws.
 */
#include "synth/text_file.hpp"

#include <charconv>
#include <fstream>
#include <sstream>

namespace synth {

namespace {

// Lines are split at '\n' alone, so '\r' counts as blank here to keep files with Windows line
// endings readable. The result is a view into the caller's text and lives no longer than that
// text.
std::string_view trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

// A '#' opens a comment at the start of a line or after a blank, never inside a word:
// note names such as F#4 must survive.
std::string_view strip_comment(std::string_view line) {
    // In "C#5 # lead" the '#' at index 1 follows a letter and stays; the one at index 4 follows a
    // blank, so "C#5 " is returned and the caller trims it.
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) return line.substr(0, i);
    }
    return line;
}

// Compares against ASCII ranges, so the answer does not change with the locale. An empty name is
// refused, which is how "[]" and "= 3" are caught.
bool is_name(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

} // namespace

// Must never return: flag() and word() end in a call to it with no return statement after, and
// others carry on as if the failed check had held.
void TextFile::fail(int line, const std::string& what) const {
    throw ParseError(path + ":" + std::to_string(line) + ": " + what);
}

TextFile parse_text(std::string_view text, std::string path_for_messages) {
    TextFile file;
    file.path = std::move(path_for_messages);
    // The lines before any heading need a section to land in. It also keeps sections from being
    // empty, so back() below and sections.front() in parse_tune are valid.
    file.sections.push_back(Section{1, "", "", {}});
    int number = 0;
    std::size_t pos = 0;
    // The test is <= so that a last line without '\n' is still read. There find gives npos, end
    // becomes text.size(), and pos moves one past it, which ends the loop. Text that ends in '\n'
    // gives one more empty line, which is skipped.
    while (pos <= text.size()) {
        const std::size_t end = std::min(text.find('\n', pos), text.size());
        std::string_view raw = text.substr(pos, end - pos);
        pos = end + 1;
        ++number;
        // Looks at the raw line, so a NUL inside a comment is refused too.
        if (raw.find('\0') != std::string_view::npos) file.fail(number, "contains a NUL byte; is this a text file?");
        const std::string_view line = trim(strip_comment(raw));
        if (line.empty()) continue;
        if (line.front() == '[') {
            if (line.back() != ']') file.fail(number, "a section heading must end with ']'");
            const std::string_view inside = trim(line.substr(1, line.size() - 2));
            const auto space = inside.find_first_of(" \t");
            const std::string_view kind = inside.substr(0, space);
            // "[voice lead]" splits at index 5 into "voice" and "lead"; "[song]" has no blank, so
            // its name stays empty. In "[voice my lead]" the name is "my lead", and the blank
            // inside it fails is_name.
            const std::string_view name = space == std::string_view::npos ? std::string_view{} : trim(inside.substr(space));
            if (!is_name(kind)) file.fail(number, "a section heading needs a kind, as in [voice lead]");
            if (!name.empty() && !is_name(name)) file.fail(number, "section name '" + std::string(name) + "' may hold only letters, digits, '_' and '-'");
            file.sections.push_back(Section{number, std::string(kind), std::string(name), {}});
            continue;
        }
        // Splits at the first '=', so later ones stay in the value.
        const auto eq = line.find('=');
        if (eq == std::string_view::npos) file.fail(number, "expected 'key = value', found '" + std::string(line) + "'");
        const std::string_view key = trim(line.substr(0, eq));
        const std::string_view value = trim(line.substr(eq + 1));
        if (!is_name(key)) file.fail(number, "'" + std::string(key) + "' is not a key name");
        if (value.empty()) file.fail(number, "'" + std::string(key) + "' has no value");
        file.sections.back().entries.push_back(Entry{number, std::string(key), std::string(value)});
    }
    return file;
}

TextFile read_text_file(const std::filesystem::path& path) {
    // Binary mode hands the bytes over untranslated; trim deals with any '\r'.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ParseError(path.string() + ": cannot be read");
    std::ostringstream buf;
    buf << in.rdbuf();
    return parse_text(buf.str(), path.string());
}

bool parse_number(std::string_view text, double& out) {
    // from_chars takes a leading '-' but not a '+', so the plus is dropped first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    const char* first = text.data();
    const char* last = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(first, last, out);
    // The second test demands that the whole text was used: "12abc" parses as 12 but stops early
    // and fails.
    return ec == std::errc{} && ptr == last;
}

// Keeps references to the file and the section, so both must outlive this object. Repeated keys
// are refused here and not in parse_text because pattern sections, which are read without Fields,
// repeat a voice on purpose.
Fields::Fields(const TextFile& file, const Section& section) : file_(file), section_(section) {
    std::set<std::string, std::less<>> seen;
    for (const Entry& e : section_.entries) {
        if (!seen.insert(e.key).second) file_.fail(e.line, "'" + e.key + "' is given twice");
    }
}

const Entry* Fields::find(std::string_view key) {
    // Noted even when the key is absent, which does no harm: finish() looks only at entries that
    // exist. Each typed reader goes through here, while has() and line_of() do not, so testing for
    // a key does not count as reading it.
    read_.insert(std::string(key));
    for (const Entry& e : section_.entries) {
        if (e.key == key) return &e;
    }
    return nullptr;
}

std::string Fields::text(std::string_view key, std::string fallback) {
    const Entry* e = find(key);
    return e ? e->value : fallback;
}

bool Fields::has(std::string_view key) const {
    for (const Entry& e : section_.entries) {
        if (e.key == key) return true;
    }
    return false;
}

int Fields::line_of(std::string_view key) const {
    for (const Entry& e : section_.entries) {
        if (e.key == key) return e.line;
    }
    return section_.line;
}

double Fields::number(std::string_view key, double fallback, double lo, double hi) {
    const Entry* e = find(key);
    // The fallback is returned as it is, without a check against lo and hi.
    if (!e) return fallback;
    double v = 0;
    if (!parse_number(e->value, v)) file_.fail(e->line, "'" + e->key + "' must be a number, not '" + e->value + "'");
    if (v < lo || v > hi) {
        std::ostringstream msg;
        msg << "'" << e->key << "' is " << e->value << "; it must lie between " << lo << " and " << hi;
        file_.fail(e->line, msg.str());
    }
    return v;
}

std::int64_t Fields::integer(std::string_view key, std::int64_t fallback, std::int64_t lo, std::int64_t hi) {
    const Entry* e = find(key);
    if (!e) return fallback;
    std::int64_t v = 0;
    const char* last = e->value.data() + e->value.size();
    const auto [ptr, ec] = std::from_chars(e->value.data(), last, v);
    // The whole value must be digits with an optional '-', so "4.0" is refused, and so is a number
    // too large for 64 bits.
    if (ec != std::errc{} || ptr != last) file_.fail(e->line, "'" + e->key + "' must be a whole number, not '" + e->value + "'");
    if (v < lo || v > hi) {
        file_.fail(e->line, "'" + e->key + "' is " + e->value + "; it must lie between " + std::to_string(lo) + " and " + std::to_string(hi));
    }
    return v;
}

bool Fields::flag(std::string_view key, bool fallback) {
    const Entry* e = find(key);
    if (!e) return fallback;
    if (e->value == "yes" || e->value == "true" || e->value == "1") return true;
    if (e->value == "no" || e->value == "false" || e->value == "0") return false;
    file_.fail(e->line, "'" + e->key + "' must be yes or no, not '" + e->value + "'");
}

std::string Fields::word(std::string_view key, std::string fallback, const std::vector<std::string>& choices) {
    const Entry* e = find(key);
    if (!e) return fallback;
    for (const std::string& c : choices) {
        if (e->value == c) return c;
    }
    std::string list;
    for (const std::string& c : choices) list += (list.empty() ? "" : ", ") + c;
    file_.fail(e->line, "'" + e->key + "' must be one of " + list + ", not '" + e->value + "'");
}

void Fields::finish() const {
    for (const Entry& e : section_.entries) {
        // Relies on every valid key having been asked for already; called too early, it would
        // report good keys as unknown.
        if (!read_.contains(e.key)) file_.fail(e.line, "unknown key '" + e.key + "'");
    }
}

} // namespace synth
