// What a map refers to in other files, brought into it: tilesets kept in their own JSON files
// (.tsj) and object templates (.tj), both read relative to the map's folder. The map then reads
// as if its tilesets were embedded and its templates detached.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace rooms {

// Throws std::runtime_error naming `label`, the tileset or object and what is wrong.
void inline_references(nlohmann::json& map, const std::filesystem::path& dir, const std::string& label);

} // namespace rooms
