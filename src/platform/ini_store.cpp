#include "platform/ini_store.hpp"

#include "platform/input_file.hpp"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <system_error>

#include "platform/number_text.hpp"

namespace plat {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The settings file holds 23 short lines; anything far bigger is not ours, and reading no more
// than this keeps a runaway file from eating the memory of a phone.
constexpr std::size_t kMaxFileBytes = std::size_t{1} << 20;

// The length of the UTF-8 character at `i`; 0 when the bytes there are none. The first byte
// after the lead has a narrower range for some leads, which rules out long forms of short
// characters, surrogates and code points past U+10FFFF.
std::size_t utf8_length(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return k < text.size() ? static_cast<unsigned char>(text[k]) : 0; };
    const unsigned char c = byte(i);
    if (c < 0x80) return 1;
    std::size_t more = 0;
    unsigned char lo = 0x80, hi = 0xbf;
    if (c >= 0xc2 && c <= 0xdf) {
        more = 1;
    } else if (c >= 0xe0 && c <= 0xef) {
        more = 2;
        lo = c == 0xe0 ? 0xa0 : 0x80;
        hi = c == 0xed ? 0x9f : 0xbf;
    } else if (c >= 0xf0 && c <= 0xf4) {
        more = 3;
        lo = c == 0xf0 ? 0x90 : 0x80;
        hi = c == 0xf4 ? 0x8f : 0xbf;
    } else {
        return 0;
    }
    for (std::size_t n = 1; n <= more; ++n) {
        const unsigned char next = byte(i + n);
        if (n == 1 ? next < lo || next > hi : next < 0x80 || next > 0xbf) return 0;
    }
    return more + 1;
}

// Places where the text is not UTF-8, a run of stray bytes counted once.
std::size_t bad_utf8(std::string_view text) {
    std::size_t bad = 0;
    for (std::size_t i = 0; i < text.size();) {
        if (const std::size_t n = utf8_length(text, i)) {
            i += n;
            continue;
        }
        ++bad;
        for (++i; i < text.size() && (static_cast<unsigned char>(text[i]) & 0xc0) == 0x80;) ++i;
    }
    return bad;
}

// A hand-edited file may hold a few characters in another encoding, and one cut by a crash ends
// in zero bytes; other text (UTF-16, UTF-32) and binary files hold NUL bytes all through, or
// bytes that are not UTF-8 in many places.
bool is_text(std::string_view text) {
    constexpr std::size_t kFewBadCharacters = 4;
    const std::size_t end = text.find_last_not_of('\0');
    if (end == std::string_view::npos) return text.empty();
    const std::string_view body = text.substr(0, end + 1);
    return body.find('\0') == std::string_view::npos && bad_utf8(body) <= kFewBadCharacters;
}

// The file a save replaces: the settings file, or the file a link in its place leads to (the
// player may keep the real one elsewhere). A loop of links is replaced like a file.
fs::path link_target(const fs::path& path) {
    fs::path p = path;
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(p, ec))) return p;
        const fs::path next = fs::read_symlink(p, ec);
        if (ec) return p;
        p = next.is_absolute() ? next : p.parent_path() / next;
    }
    return path;
}

constexpr std::string_view kTempMark = ".tmp";

// A name of this process alone beside `target`, so that two games saving at once, or a stale
// file or folder of the same name, never stand in each other's way.
fs::path temp_name(const fs::path& target) {
    static std::atomic<unsigned> count{0};
    fs::path temp = target;
    temp += std::string(kTempMark) + "-" + std::to_string(::getpid()) + "-" + std::to_string(++count);
    return temp;
}

// Removes what saves of processes no longer running left beside `target`, and the temporary
// file of older versions (one name for every save). Folders and files of running games stay.
void remove_stale_temps(const fs::path& target) {
    const std::string prefix = target.filename().string() + std::string(kTempMark);
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(target.parent_path(), ec)) {
        const std::string name = e.path().filename().string();
        if (name.rfind(prefix, 0) != 0 || fs::is_directory(e.symlink_status(ec))) continue;
        const std::string rest = name.substr(prefix.size());
        bool stale = rest.empty();
        if (rest.size() > 1 && rest[0] == '-') {
            const long pid = std::strtol(rest.c_str() + 1, nullptr, 10);
            stale = pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
        }
        if (stale) fs::remove(e.path(), ec);
    }
}

// Reads the whole file, or says why it cannot be read at all. A file that is not there (or is no
// plain file) reads as empty: there is nothing of the player's in it to keep.
std::string read_settings_file(const fs::path& path, std::string& why) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return {};
    FileText file = read_input_file(path, kMaxFileBytes);
    std::string& text = file.text;
    if (!file.problem.empty()) {
        why = "it " + file.problem;
    } else {
        if (!is_text(text)) why = "it is not text in UTF-8 (another encoding, or binary)";
    }
    if (!why.empty()) return {};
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
    text_ = IniText{};
    unreadable_.clear();
    if (!available()) return;
    text_ = IniText(read_settings_file(path(), unreadable_));
}

double IniStore::read_real(std::string_view section, std::string_view key, double fallback) const {
    const auto text = text_.value(section, key);
    double value = 0;
    return text && parse_real(*text, value) ? value : fallback;
}

void IniStore::write_real(std::string_view section, std::string_view key, double value) {
    if (!IniText::can_hold(section, key)) {
        std::cerr << "morbrindle: the settings file cannot hold the key [" << section << "] " << key
                  << "; the write is dropped\n";
        return;
    }
    if (!open_) open();
    if (text_.set(section, key, format_real(value))) dirty_ = true;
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

    const fs::path target = link_target(path());
    remove_stale_temps(target);
    const fs::path temp = temp_name(target);
    // Not ours if it is there: removing it keeps us from writing through a link.
    fs::remove(temp, ec);

    const std::string text = text_.text();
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

    if (!unreadable_.empty() && !keep_unreadable_file_aside(target)) {
        fs::remove(temp, ec);
        return false;
    }

    fs::rename(temp, target, ec);
    if (ec) {
        const std::string why = ec.message();
        fs::remove(temp, ec);
        warn_once("the new file could not replace the old one: " + why);
        return false;
    }

    if (!sync_folder(target.parent_path())) {
        warn_once("the folder could not be flushed to disk");
        return false;
    }
    return true;
}

// Moves a file we could not read out of the way, under a name nobody uses yet, so whatever the
// player or another program keeps in it survives our save.
bool IniStore::keep_unreadable_file_aside(const fs::path& target) {
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(target, ec))) {
        unreadable_.clear();
        return true;
    }
    for (int n = 1; n < 1000; ++n) {
        fs::path aside = target;
        aside += n == 1 ? ".unreadable" : ".unreadable-" + std::to_string(n);
        if (fs::exists(fs::symlink_status(aside, ec))) continue;
        fs::rename(target, aside, ec);
        if (ec) break;
        std::cerr << "morbrindle: the settings file " << target.string() << " could not be read ("
                  << unreadable_ << "); it is kept as " << aside.string() << " and a new one is started\n";
        unreadable_.clear();
        return true;
    }
    warn_once("the unreadable old file could not be kept aside" + (ec ? ": " + ec.message() : std::string{}));
    return false;
}

void IniStore::warn_once(const std::string& why) {
    if (warned_) return;
    warned_ = true;
    std::cerr << "morbrindle: could not save the settings to " << path().string() << " (" << why
              << "); the game plays on, but progress may not be kept\n";
}

std::vector<IniStore::Entry> IniStore::parse(std::string_view text) { return IniText(text).entries(); }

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
        // At the very start, a key beginning with the mark's bytes would lose them to it.
        if (out.empty() && e.key.starts_with(kByteOrderMark)) out += '\n';
        out += IniText::key_line(e.key, e.value);
        out += '\n';
    }
    return out;
}

std::string IniStore::format_real(double value) {
    // Shortest text that reads back as the same double, and never a decimal comma.
    return format_number(value);
}

bool IniStore::parse_real(std::string_view text, double& out) {
    text = ini_trim(text);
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
