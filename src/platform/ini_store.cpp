#include "platform/ini_store.hpp"

#include "platform/input_file.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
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

// The settings file holds 23 short lines; anything far bigger is not ours, and reading no more
// than this keeps a runaway file from eating the memory of a phone.
constexpr std::size_t kMaxFileBytes = std::size_t{1} << 20;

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
        // Text in UTF-16 or UTF-32, and binary files, are full of NUL bytes; a file cut by a crash
        // only ends in them, so the zero-filled tail does not count.
        const std::size_t body = text.find_last_not_of('\0') + 1;
        const auto nuls = static_cast<std::size_t>(std::count(text.begin(), text.begin() + body, '\0'));
        if (nuls * 4 > body || (body == 0 && !text.empty()))
            why = "it is not text in UTF-8 (another encoding, or binary)";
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
        std::cerr << "Morbrindle: the settings file cannot hold the key [" << section << "] " << key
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

    const fs::path target = path();
    fs::path temp = target;
    temp += ".tmp";
    // A leftover from a crash is stale; removing it also keeps us from writing through a link.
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

    if (!unreadable_.empty() && !keep_unreadable_file_aside()) {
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

    if (!sync_folder(dir_)) {
        warn_once("the folder could not be flushed to disk");
        return false;
    }
    return true;
}

// Moves a file we could not read out of the way, under a name nobody uses yet, so whatever the
// player or another program keeps in it survives our save.
bool IniStore::keep_unreadable_file_aside() {
    const fs::path target = path();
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
        std::cerr << "Morbrindle: the settings file " << target.string() << " could not be read ("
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
    std::cerr << "Morbrindle: could not save the settings to " << path().string() << " (" << why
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
