/*
 * Recognises a file of the wrong kind by its extension, or by XML at its start, and returns the
 * rest of a sentence for the caller to put after the file's label.
 */
#include "rooms/map_formats.hpp"

namespace rooms {

namespace {

constexpr const char* kExport =
    "the game reads Tiled's JSON formats: save it with File > Save As (or Export As) choosing the JSON format, or run "
    "tiled --export-map json IN OUT.tmj";

bool looks_like_xml(std::string_view text) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3); // a byte order mark
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    return first != std::string_view::npos && text[first] == '<';
}

} // namespace

std::string unread_map_format(const std::filesystem::path& file, std::string_view text) {
    const std::string ext = file.extension().string();
    // Tilesets and templates are told by extension before the content is looked at, since their
    // XML forms also start with < and would be called maps.
    if (ext == ".tsx" || ext == ".tsj")
        return "is a Tiled tileset, not a map: give --map the map (.tmj) that uses it";
    if (ext == ".tx" || ext == ".tj")
        return "is a Tiled template, not a map: place it in a map (.tmj) and give --map that map";
    if (ext == ".tmx" || looks_like_xml(text)) return "is a Tiled map in XML (.tmx); " + std::string(kExport);
    return {};
}

} // namespace rooms
