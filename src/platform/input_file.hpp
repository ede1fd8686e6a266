// Files a player or a tool names on the command line, and the game's own data files: read whole,
// but only when they are plain files of a sane size, so a folder, a device or a runaway file is
// refused with a message instead of eating the memory or hanging the game.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace plat {

// What stops a file from being read: "" when nothing does, else a phrase such as "is a folder,
// not a file" or "is bigger than 16 MiB", to follow the file's name in a message.
std::string input_file_problem(const std::filesystem::path& path, std::size_t max_bytes);

struct FileText {
    std::string text;
    std::string problem; // as input_file_problem; "" when `text` holds the whole file
};

// Reads the whole file, never more than max_bytes (a file may grow, or lie about its size).
FileText read_input_file(const std::filesystem::path& path, std::size_t max_bytes);

} // namespace plat
