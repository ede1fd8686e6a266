// The settings file: a small INI store in the per-user save area.
//
// Every use is one open, a few reads or writes, and a close, inside one handler. Closing saves
// as trusted programs do: the whole text goes to a temporary file beside the real one, is
// flushed to disk, and is renamed over the old file, so a crash or a full disk mid-save leaves
// the old file whole. A save changes only the keys it writes; a file the store cannot read at all
// (another encoding, too big, binary) is never written over but kept aside under a new name.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ini_text.hpp"

namespace plat {

class IniStore {
public:
    // Writes `data` to `path` and flushes it to disk; false on any failure. Replaceable so tests
    // can inject a failing disk.
    using Writer = std::function<bool(const std::filesystem::path& path, std::string_view data)>;

    // An empty folder means there is no save area: reads give defaults, writes are dropped.
    explicit IniStore(std::filesystem::path dir, std::string file_name = "MBR_DATA.ini");

    bool available() const { return !dir_.empty(); }
    std::filesystem::path path() const { return dir_ / file_name_; }

    bool exists() const;
    // Reads the file (a missing or unreadable file reads as empty). Writes whose save failed are
    // kept instead, so the progress of this run still shows and goes out with the next save.
    void open();
    double read_real(std::string_view section, std::string_view key, double fallback) const;
    // Opens the file first if nobody did, so a stray write never saves over the keys on disk.
    void write_real(std::string_view section, std::string_view key, double value);
    // Saves when something was written; false when the save failed (the old file stays whole).
    bool close();
    bool is_open() const { return open_; }
    // Whether the last open met a file it could not read; the next save keeps that file aside.
    bool found_unreadable() const { return !unreadable_.empty(); }

    void set_writer(Writer writer) { writer_ = std::move(writer); }
    // Called after each save that reached the disk, on the thread that saved: a browser writes
    // its folder through to its own storage only when asked.
    void set_on_saved(std::function<void()> on_saved) { on_saved_ = std::move(on_saved); }

    // Parsing and printing, exposed for tests and tools.
    using Entry = IniEntry;
    static std::vector<Entry> parse(std::string_view text);
    // The text that parse() turns back into `entries`.
    static std::string format(const std::vector<Entry>& entries);
    static std::string format_real(double value);
    // False when the text is not a number (then the caller's default applies).
    static bool parse_real(std::string_view text, double& out);

private:
    bool save();
    bool keep_unreadable_file_aside(const std::filesystem::path& target);
    void warn_once(const std::string& why);

    std::filesystem::path dir_;
    std::string file_name_;
    IniText text_;
    // Why the file on disk could not be read; empty when it could (or there is none).
    std::string unreadable_;
    bool open_ = false;
    bool dirty_ = false;
    bool warned_ = false;
    Writer writer_;
    std::function<void()> on_saved_;
};

// Writes and fsyncs a file; the default Writer.
bool write_file_durably(const std::filesystem::path& path, std::string_view data);

} // namespace plat
