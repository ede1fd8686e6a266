// Level rooms as a designer edits them: Tiled JSON maps (.tmj), read into room data.
//
// A map's objects become placed instances of the kind their type (or class) names; painted tiles whose
// tile names a kind become instances too, merged into few large rectangles. assets/rooms/README.md
// tells the whole format. Every fault is refused at load time with a std::runtime_error that
// names the file, the object or tile, and what is wrong, so a broken map never starts.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/kind.hpp"
#include "engine/room.hpp"
#include "platform/assets.hpp"

namespace rooms {

// Reads a map file. `label` names it in messages and in each instance's source (the file's
// name when empty). The room's name is left for the caller to give.
eng::RoomDef load_map(const std::filesystem::path& file, const plat::Manifest& assets, const eng::KindRegistry& kinds,
                      std::string label = {});

// The same from the map's text. Tileset and template files it names are read from `dir`; with
// no `dir`, a map must hold its tilesets and objects whole.
eng::RoomDef parse_map(std::string_view text, const std::string& label, const plat::Manifest& assets,
                       const eng::KindRegistry& kinds, const std::filesystem::path& dir = {});

// The room entry code a map names in its `entry` property; empty for an unknown name.
std::function<void(eng::World&)> entry_code(std::string_view name);

// Entry code: the fade in from black (a fade-out instance), unless one is already running.
void fade_in(eng::World& w);

// A run of painted cells merged into one rectangle, in cells.
struct CellRect {
    int col = 0, row = 0, cols = 1, rows = 1;
    friend bool operator==(const CellRect&, const CellRect&) = default;
};

// Covers every set cell of a width x height grid (row by row) with few rectangles: each takes
// one column's whole run of set cells, then grows right over the columns whose run starts and
// ends on the same rows.
std::vector<CellRect> merge_cells(const std::vector<bool>& cells, int width, int height);

} // namespace rooms
