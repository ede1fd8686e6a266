// The text of a settings file as lines, so a save changes only the keys it writes.
//
// Every line keeps its bytes, its line ending included: comments, blank lines, sections and keys
// of other programs, and lines nobody can read go back into the file as they came. Only a key
// that is written gets a new line, `key=value`, in place of its old one.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

struct IniEntry {
    std::string section, key, value;
    bool operator==(const IniEntry&) const = default;
};

class IniText {
public:
    explicit IniText(std::string_view text = {});

    // The first key of that name in that section, the way the file says it.
    std::optional<std::string_view> value(std::string_view section, std::string_view key) const;
    // Changes the first key of that name, or adds it after the last line of its section (a new
    // section goes to the end). The name must satisfy can_hold(). True when the text changed.
    bool set(std::string_view section, std::string_view key, std::string_view value);

    std::string text() const;
    std::vector<IniEntry> entries() const;
    bool empty() const { return lines_.empty(); }

    // Names that the file's text can hold and give back unchanged.
    static bool can_hold(std::string_view section, std::string_view key);
    // One `key=value` line, quoted where trimming would change the value on the way back in.
    static std::string key_line(std::string_view key, std::string_view value);

private:
    struct Line {
        enum class Kind { Other, Header, Key };
        std::string text; // as in the file, line ending included
        Kind kind = Kind::Other;
        std::string section; // a header's name, or the section a key sits in
        std::string key, value;
    };
    void insert(std::size_t at, Line line);

    std::vector<Line> lines_;
};

// Whitespace as the settings file sees it: spaces and tabs.
std::string_view ini_trim(std::string_view s);

} // namespace plat
