// The small text format every sound source is written in:
//
//     # a comment, to the end of the line (a '#' glued to a word, as in C#5, is part of it)
//     key = value
//     [section name]
//     key = value
//
// Each problem is reported as "FILE:LINE: what is wrong", so a typo in one sound points at
// the exact line instead of failing the whole asset build with a vague message.
#pragma once

#include <cstdint>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace synth {

class ParseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Entry {
    int line = 0;
    std::string key;
    std::string value;
};

// "[voice lead]" has kind "voice" and name "lead"; the lines before any heading form a
// section with an empty kind.
struct Section {
    int line = 0;
    std::string kind;
    std::string name;
    std::vector<Entry> entries;
};

struct TextFile {
    std::string path; // as shown in messages
    std::vector<Section> sections;

    [[noreturn]] void fail(int line, const std::string& what) const;
};

TextFile parse_text(std::string_view text, std::string path_for_messages);
// Throws ParseError naming the file when it cannot be read.
TextFile read_text_file(const std::filesystem::path& path);

// The key = value lines of one section, read by name. Every key may appear once, and
// finish() rejects the keys nobody asked for, so a misspelt parameter is an error rather
// than a silently ignored line.
class Fields {
public:
    Fields(const TextFile& file, const Section& section);

    double number(std::string_view key, double fallback, double lo, double hi);
    std::int64_t integer(std::string_view key, std::int64_t fallback, std::int64_t lo, std::int64_t hi);
    bool flag(std::string_view key, bool fallback);
    // One of `choices`, or the fallback when the key is absent.
    std::string word(std::string_view key, std::string fallback, const std::vector<std::string>& choices);
    // The value as written, for values with their own syntax.
    std::string text(std::string_view key, std::string fallback);
    bool has(std::string_view key) const;
    // The line of a key, or of the section heading when the key is absent.
    int line_of(std::string_view key) const;
    void finish() const;

    const TextFile& file() const { return file_; }

private:
    const Entry* find(std::string_view key);

    const TextFile& file_;
    const Section& section_;
    std::set<std::string, std::less<>> read_;
};

// A number in the C locale, whole string, or nullopt-like failure through the bool.
bool parse_number(std::string_view text, double& out);

} // namespace synth
