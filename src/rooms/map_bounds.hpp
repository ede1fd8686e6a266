// How far the numbers in a map may go. A map is data that anyone can edit, so every number in it
// is held to a range that the game can play and do sums with, and refused with its file, object,
// field and range when it is not: a layer 2^31 tiles high or a rotation of 1e308 never gets as
// far as the arithmetic that would overflow on it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace rooms {

// The widest and tallest room, in pixels. The rooms we ship are under 1,100 pixels tall; this
// leaves designers room to grow while keeping every position exact in a double and every count
// of cells, nodes and tiles far below what an int holds.
inline constexpr double kMaxRoomSize = 65536;
inline constexpr double kMaxTileSize = 1024;
// Cells in one tile layer (a 30 x 60 level has 1,800).
inline constexpr std::size_t kMaxLayerCells = std::size_t{1} << 22;
// Tiled writes angles from -360 to 360; a few turns more are harmless.
inline constexpr double kMaxAngle = 3600;
// Numbers in custom properties, by what the field holds (see property_number_range): any other
// number (timers, depths, strengths) stays within this.
inline constexpr double kMaxPropertyNumber = 1e6;
// A colour is one number, 0xRRGGBB.
inline constexpr double kMaxColour = 0xffffff;
// Units (or degrees) a frame: twice the widest level every frame is already past any use.
inline constexpr double kMaxSpeed = 1000;
// Counts of things a piece makes or keeps (bullets, surface nodes); the water's smoothing runs
// over this many neighbours of every node each frame, so it is held far lower.
inline constexpr double kMaxCount = 65536;
inline constexpr double kMaxSmoothing = 64;
// Groups of layers inside groups.
inline constexpr int kMaxGroupDepth = 32;
// A map file; the biggest we ship is 25 KB.
inline constexpr std::size_t kMaxMapFileBytes = std::size_t{16} << 20;

struct NumberRange {
    double lo, hi;
};

// The range of a field, by what holds it: the first word of `where` ("map", "layer", "object",
// "tileset").
NumberRange map_number_range(std::string_view where, std::string_view field);

// Each throws std::runtime_error "LABEL: WHERE: FIELD VALUE is outside the range LO to HI".
void check_map_number(const std::string& label, const std::string& where, std::string_view field, double value);
// The range of a custom property's number, by the field's name: colours (`color`, `..._color`)
// 0 to 0xFFFFFF, opacities (`...alpha`) 0 to 1, angles (`angle`, `image_angle`, `direction`)
// within kMaxAngle, speeds (`...speed`, `hsp`, `vsp`, `grav`) within kMaxSpeed, counts
// (`nodes`, `bullets_...`) 0 to kMaxCount, `smoothness` 0 to kMaxSmoothing; anything else within
// kMaxPropertyNumber.
NumberRange property_number_range(std::string_view field);
void check_property_number(const std::string& label, const std::string& where, std::string_view field, double value);
// A text property that is wholly a number is held to the same range: it may be given to a field
// that wants a number.
void check_property_text(const std::string& label, const std::string& where, std::string_view field,
                         const std::string& text);
void check_room_size(const std::string& label, double width, double height);
void check_layer_cells(const std::string& label, const std::string& where, double width, double height);
// Where an instance finally stands, after every offset of its layers was added.
void check_position(const std::string& label, const std::string& where, double x, double y);

} // namespace rooms
