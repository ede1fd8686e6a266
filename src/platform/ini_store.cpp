#include "platform/ini_store.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iostream>
#include <system_error>

#include "platform/number_text.hpp"

namespace plat {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The settings file holds 23 short lines; anything far bigger is not ours, and reading only its
// start keeps a runaway file from eating the memory of a phone.
constexpr std::size_t kMaxFileBytes = std::size_t{1} << 20;

bool is_blank(char c) { return c == ' ' || c == '\t'; }

std::string_view trim(std::string_view s) {
    while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
    return s;
}

bool has_control(std::string_view s) {
    for (char c : s) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) return true;
    }
    return false;
}

bool is_quoted(std::string_view v) { return v.size() >= 2 && v.front() == '"' && v.back() == '"'; }

// A value that trimming or unquoting would change on the way back in is written in quotes.
bool needs_quotes(std::string_view v) {
    if (v.empty()) return false;
    const auto first = static_cast<unsigned char>(v.front());
    const auto last = static_cast<unsigned char>(v.back());
    return first <= ' ' || last <= ' ' || is_quoted(v);
}

// Names that the file's text can hold and give back unchanged.
bool valid_section(std::string_view s) {
    return !has_control(s) && s.find(']') == std::string_view::npos && trim(s) == s;
}

bool valid_key(std::string_view k) {
    return !k.empty() && !has_control(k) && k.find('=') == std::string_view::npos && trim(k) == k &&
           k.front() != '[' && k.front() != ';' && k.front() != '#';
}

std::string read_start_of_file(const fs::path& path) {
    std::string text;
    std::ifstream in(path, std::ios::binary);
    if (!in) return text;
    char chunk[4096];
    while (text.size() < kMaxFileBytes) {
        in.read(chunk, sizeof chunk);
        const auto got = static_cast<std::size_t>(in.gcount());
        if (got == 0) break;
        text.append(chunk, got);
    }
    if (text.size() > kMaxFileBytes) text.resize(kMaxFileBytes);
    return text;
}

// Makes the rename itself survive a power cut. Some file systems cannot flush a folder and say
// so with EINVAL; on those the rename is as safe as it gets.
bool sync_folder(const fs::path& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0 || errno == EINVAL;
    ::close(fd);
    return synced;
}

} // namespace

IniStore::IniStore(fs::path dir, std::string file_name)
    : dir_(std::move(dir)), file_name_(std::move(file_name)), writer_(write_file_durably) {}

bool IniStore::exists() const {
    if (!available()) return false;
    std::error_code ec;
    return fs::is_regular_file(path(), ec);
}

void IniStore::open() {
    open_ = true;
    if (dirty_) return;
    entries_.clear();
    if (!available()) return;
    entries_ = parse(read_start_of_file(path()));
}

double IniStore::read_real(std::string_view section, std::string_view key, double fallback) const {
    for (const Entry& e : entries_) {
        if (e.section == section && e.key == key) {
            double value = 0;
            return parse_real(e.value, value) ? value : fallback;
        }
    }
    return fallback;
}

void IniStore::write_real(std::string_view section, std::string_view key, double value) {
    if (!valid_section(section) || !valid_key(key)) {
        std::cerr << "Morbrindle: the settings file cannot hold the key [" << section << "] " << key
                  << "; the write is dropped\n";
        return;
    }
    if (!open_) open();
    std::string text = format_real(value);

    std::size_t after_section = entries_.size();
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (e.section != section) continue;
        if (e.key == key) {
            if (e.value != text) {
                e.value = std::move(text);
                dirty_ = true;
            }
            return;
        }
        after_section = i + 1;
    }
    entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(after_section),
                    Entry{std::string(section), std::string(key), std::move(text)});
    dirty_ = true;
}

bool IniStore::close() {
    bool saved = true;
    if (dirty_) {
        // Without a save area the writes only live until the next open.
        if (!available() || save()) {
            dirty_ = false;
            if (available() && on_saved_) on_saved_();
        } else {
            saved = false;
        }
    }
    open_ = false;
    return saved;
}

bool IniStore::save() {
    std::error_code ec;
    fs::create_directories(dir_, ec);
    if (ec) {
        warn_once("the folder cannot be made: " + ec.message());
        return false;
    }

    const fs::path target = path();
    fs::path temp = target;
    temp += ".tmp";
    // A leftover from a crash is stale; removing it also keeps us from writing through a link.
    fs::remove(temp, ec);

    const std::string text = format(entries_);
    bool written = false;
    try {
        written = writer_ ? writer_(temp, text) : write_file_durably(temp, text);
    } catch (...) {
        // A disk that throws is still only a failed save.
        written = false;
    }
    if (!written) {
        fs::remove(temp, ec);
        warn_once("writing " + temp.string() + " failed");
        return false;
    }

    fs::rename(temp, target, ec);
    if (ec) {
        const std::string why = ec.message();
        fs::remove(temp, ec);
        warn_once("the new file could not replace the old one: " + why);
        return false;
    }

    if (!sync_folder(dir_)) {
        warn_once("the folder could not be flushed to disk");
        return false;
    }
    return true;
}

void IniStore::warn_once(const std::string& why) {
    if (warned_) return;
    warned_ = true;
    std::cerr << "Morbrindle: could not save the settings to " << path().string() << " (" << why
              << "); the game plays on, but progress may not be kept\n";
}

std::vector<IniStore::Entry> IniStore::parse(std::string_view text) {
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());

    std::vector<Entry> entries;
    std::string section;
    // Under a header we cannot read, the keys' section is unknown, so they are left alone.
    bool section_known = true;

    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.ends_with('\r')) line.remove_suffix(1);
        line = trim(line);
        if (line.empty() || line.front() == ';' || line.front() == '#') continue;

        if (line.front() == '[') {
            const std::size_t close = line.find(']');
            const std::string_view name = close == std::string_view::npos
                                              ? std::string_view{}
                                              : trim(line.substr(1, close - 1));
            const std::string_view rest =
                close == std::string_view::npos ? std::string_view{} : trim(line.substr(close + 1));
            section_known = close != std::string_view::npos && !has_control(name) &&
                            (rest.empty() || rest.front() == ';' || rest.front() == '#');
            if (section_known) section = name;
            continue;
        }

        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos || !section_known) continue;
        const std::string_view key = trim(line.substr(0, eq));
        if (key.empty() || has_control(key)) continue;
        std::string_view value = trim(line.substr(eq + 1));
        if (is_quoted(value)) value = value.substr(1, value.size() - 2);
        entries.push_back(Entry{section, std::string(key), std::string(value)});
    }
    return entries;
}

std::string IniStore::format(const std::vector<Entry>& entries) {
    std::string out;
    const std::string* current = nullptr;
    for (const Entry& e : entries) {
        // Keys ahead of every header belong to the unnamed section and need no header of their own.
        const bool new_section = current ? e.section != *current : !e.section.empty();
        if (new_section) {
            if (!out.empty()) out += '\n';
            out += '[';
            out += e.section;
            out += "]\n";
        }
        current = &e.section;
        out += e.key;
        out += '=';
        if (needs_quotes(e.value)) {
            out += '"';
            out += e.value;
            out += '"';
        } else {
            out += e.value;
        }
        out += '\n';
    }
    return out;
}

std::string IniStore::format_real(double value) {
    // Shortest text that reads back as the same double, and never a decimal comma.
    return format_number(value);
}

bool IniStore::parse_real(std::string_view text, double& out) {
    text = trim(text);
    if (text.starts_with('+')) {
        text.remove_prefix(1);
        if (text.starts_with('+') || text.starts_with('-')) return false;
    }
    double value = 0;
    // Infinities and NaN read as numbers, but no setting means them.
    if (!parse_number(text, value) || !std::isfinite(value)) return false;
    out = value;
    return true;
}

bool write_file_durably(const fs::path& path, std::string_view data) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ::close(fd);
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    if (::fsync(fd) != 0) {
        ::close(fd);
        return false;
    }
    return ::close(fd) == 0;
}

} // namespace plat
