// The files Tiled saves that the game does not read as maps: its XML formats, and a tileset or
// a template given where a map is wanted. Each is named, with what to do instead.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace rooms {

// What is wrong with `file` (holding `text`) as a map the game reads; empty when nothing is.
std::string unread_map_format(const std::filesystem::path& file, std::string_view text);

} // namespace rooms
