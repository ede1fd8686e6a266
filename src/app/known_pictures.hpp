// Pictures this machine has decoded whole before, known by their bytes: a file of the same size
// and hash as one that decoded need not be decoded again at the next start. A cut or spoilt file
// has other bytes, so it is always decoded, and its fault found.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>

namespace app {

class KnownPictures {
public:
    // Reads the list kept in `file`; a missing or garbled list knows nothing. No file: none kept.
    explicit KnownPictures(std::filesystem::path file);

    // The bytes of a picture file as the list knows them ("SIZE:HASH"); empty when unreadable.
    static std::string key_of(const std::filesystem::path& picture);
    // The width and height the picture with these bytes decoded to.
    std::optional<std::pair<int, int>> size_of(const std::string& key) const;
    void add(const std::string& key, int width, int height);
    // Writes the list beside its old self and renames it over; a failure only costs a decode.
    void save() const;

private:
    std::filesystem::path file_;
    std::map<std::string, std::pair<int, int>> sizes_;
};

} // namespace app
