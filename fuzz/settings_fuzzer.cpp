// The settings file's reader and writer on any bytes at all: reading and writing back gives the
// same bytes, a written key reads back and leaves every other key as it was, and the entries
// printed afresh read back as the same entries.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ini_store.hpp"
#include "platform/ini_text.hpp"

namespace {

[[noreturn]] void mismatch(const char* what, std::string_view text) {
    std::fprintf(stderr, "settings round trip: %s\n(input of %zu bytes)\n", what, text.size());
    std::abort();
}

// The keys the game writes, and a few a hand-edited file might make tricky.
struct Write {
    const char* section;
    const char* key;
    const char* value;
};
constexpr Write kWrites[] = {
    {"language", "set", "2"}, {"level", "1", "1"}, {"game", "status", "0"}, {"", "loose", " spaced "},
    {"le vel", "\xEF\xBB\xBFk", "\"q\""},
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const plat::IniText original(text);
    plat::IniText doc(text);
    if (doc.text() != text) mismatch("the text read does not print back byte for byte", text);
    const std::vector<plat::IniEntry> before = doc.entries();
    if (plat::IniStore::parse(text) != before) mismatch("parse() and the line reader disagree", text);

    // Entries printed afresh read back as themselves.
    if (plat::IniStore::parse(plat::IniStore::format(before)) != before)
        mismatch("format() does not read back as the entries it printed", text);

    // One write at a time: it reads back, and nothing else moves.
    const Write& w = kWrites[size % (sizeof kWrites / sizeof kWrites[0])];
    const bool was_there = doc.value(w.section, w.key).has_value();
    doc.set(w.section, w.key, w.value);
    const plat::IniText again(doc.text());
    const auto got = again.value(w.section, w.key);
    if (!got || *got != w.value) mismatch("a written key does not read back", text);
    const std::vector<plat::IniEntry> after = again.entries();
    if (after.size() != before.size() + (was_there ? 0 : 1)) mismatch("a write changed the number of keys", text);
    for (const plat::IniEntry& e : before) {
        if (e.section == w.section && e.key == w.key) continue;
        const auto v = again.value(e.section, e.key);
        const auto old = original.value(e.section, e.key);
        if (!v || *v != *old) mismatch("a write changed another key", text);
    }
    return 0;
}
