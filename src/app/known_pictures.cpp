/*
 * Maps a picture file's bytes to the width and height it decoded to, loading the table from a text
 * file on construction. Keys come from key_of(), and an empty key is neither stored nor found.
 * Additions stay in memory until save() writes them out.
 */
#include "app/known_pictures.hpp"

#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <system_error>

namespace app {

namespace fs = std::filesystem;

KnownPictures::KnownPictures(fs::path file) : file_(std::move(file)) {
    if (file_.empty()) return;
    std::ifstream in(file_);
    std::string key;
    int w = 0, h = 0;
    // Reading stops at the first entry that does not parse; entries before it are kept.
    while (in >> key >> w >> h)
        if (w > 0 && h > 0) sizes_[key] = {w, h};
}

std::string KnownPictures::key_of(const fs::path& picture) {
    std::ifstream in(picture, std::ios::binary);
    if (!in) return {};
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    if (bytes.empty()) return {};
    // The library's hash may change with a new build of the game; the list then only misses.
    std::ostringstream key;
    // The size is decimal and the hash hexadecimal, with no space between, so the constructor
    // reads the key back as one word.
    key << bytes.size() << ':' << std::hex << std::hash<std::string>{}(bytes);
    return key.str();
}

std::optional<std::pair<int, int>> KnownPictures::size_of(const std::string& key) const {
    const auto it = sizes_.find(key);
    if (key.empty() || it == sizes_.end()) return std::nullopt;
    return it->second;
}

void KnownPictures::add(const std::string& key, int width, int height) {
    if (!key.empty()) sizes_[key] = {width, height};
}

void KnownPictures::save() const {
    if (file_.empty()) return;
    fs::path temp = file_;
    temp += ".new";
    {
        // This block closes the stream, flushing it, before the rename.
        std::ofstream out(temp, std::ios::trunc);
        for (const auto& [key, size] : sizes_) out << key << ' ' << size.first << ' ' << size.second << '\n';
        if (!out) return;
    }
    std::error_code ec;
    fs::rename(temp, file_, ec);
    if (ec) fs::remove(temp, ec);
}

} // namespace app
