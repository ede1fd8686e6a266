/*
 * Picks a lower and an upper limit for a number from the words that name it, and throws a message
 * naming the file, place, field, value and limits when the number lies outside. The two range
 * functions only look names up; the check functions pass their result to check_range, which ends
 * in refuse on failure and otherwise simply returns. Nothing here keeps state, so the checks may
 * run in whatever order the loader reaches the numbers.
 */
#include "rooms/map_bounds.hpp"

#include "platform/number_text.hpp"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <cstdio>
#include <stdexcept>

namespace rooms {

namespace {

// Tiled's global tile ids keep their top four bits for mirroring.
constexpr double kMaxTileId = 0x0fffffff;

// With %.6g alone, 4194305 cells would print as 4.1943e+06, the same as the limit 4194304 itself.
// Below 1e18 a whole number needs at most 18 digits and a sign, well within the buffer; NaN and
// infinity fail the first test and take the short form.
std::string number_text(double v) {
    char buf[48];
    // Whole numbers in full, so a count that is one too many reads as such.
    if (std::fabs(v) < 1e18 && v == std::floor(v)) std::snprintf(buf, sizeof buf, "%.0f", v);
    else std::snprintf(buf, sizeof buf, "%.6g", v);
    return buf;
}

[[noreturn]] void refuse(const std::string& label, const std::string& where, const std::string& what) {
    throw std::runtime_error(label + ": " + (where.empty() ? "" : where + ": ") + what);
}

// Both ends belong to the range, so a value equal to a limit passes.
void check_range(const std::string& label, const std::string& where, std::string_view field, double value,
                 NumberRange r) {
    // Written so that NaN fails too.
    if (value >= r.lo && value <= r.hi) return;
    refuse(label, where,
           std::string(field) + " " + number_text(value) + " is outside the range " + number_text(r.lo) + " to " +
               number_text(r.hi));
}

} // namespace

NumberRange map_number_range(std::string_view where, std::string_view field) {
    // The first word decides: `layer "ground"` gives layer, and a bare `map` has no space, so
    // substr keeps it whole. A caller whose text starts with another word gets the position range
    // for all its fields.
    const std::string_view holder = where.substr(0, where.find(' '));
    constexpr NumberRange kPosition{-kMaxRoomSize, kMaxRoomSize};
    if (holder == "map") {
        if (field == "tilewidth" || field == "tileheight") return {1, kMaxTileSize};
        if (field == "width" || field == "height") return {1, kMaxRoomSize}; // in tiles
    } else if (holder == "layer") {
        if (field == "width" || field == "height") return {1, kMaxRoomSize}; // in tiles
    } else if (holder == "object") {
        if (field == "width" || field == "height") return {0, kMaxRoomSize};
        if (field == "rotation") return {-kMaxAngle, kMaxAngle};
        if (field == "gid") return {0, 0xffffffff}; // with the mirroring bits
    } else if (holder == "tileset") {
        if (field == "firstgid" || field == "id") return {0, kMaxTileId};
        if (field == "tilewidth" || field == "tileheight") return {1, kMaxTileSize};
        if (field == "imagewidth" || field == "imageheight") return {1, kMaxRoomSize};
    }
    // Positions and offsets, and anything else a map may say in pixels.
    return kPosition;
}

// The field serves twice, to choose the range and to name the number in the message.
void check_map_number(const std::string& label, const std::string& where, std::string_view field, double value) {
    check_range(label, where, field, value, map_number_range(where, field));
}

namespace {

// The size test must come first: without it the unsigned subtraction would wrap for a text shorter
// than the ending.
bool ends_with(std::string_view s, std::string_view end) {
    return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

bool one_of(std::string_view s, std::initializer_list<std::string_view> names) {
    return std::find(names.begin(), names.end(), s) != names.end();
}

} // namespace

// The first rule that matches wins, so their order counts: a name such as bullets_speed is held as
// a speed, from -1000 to 1000, and never reaches the bullets_ rule. A name like alpha_step does
// not end in alpha and falls through to the general limit.
NumberRange property_number_range(std::string_view field) {
    if (one_of(field, {"color", "colour"}) || ends_with(field, "_color") || ends_with(field, "_colour")) return {0, kMaxColour};
    if (ends_with(field, "alpha")) return {0, 1};
    if (one_of(field, {"angle", "image_angle", "direction"}) || ends_with(field, "_angle")) return {-kMaxAngle, kMaxAngle};
    if (ends_with(field, "speed") || one_of(field, {"hsp", "vsp", "grav"})) return {-kMaxSpeed, kMaxSpeed};
    if (field == "smoothness") return {0, kMaxSmoothing};
    // rfind from position 0 can match at the very start alone, which makes it a prefix test.
    if (field == "nodes" || field.rfind("bullets_", 0) == 0) return {0, kMaxCount};
    return {-kMaxPropertyNumber, kMaxPropertyNumber};
}

// The message says "value" and not the field, because the loader's `where` already quotes the
// property's name.
void check_property_number(const std::string& label, const std::string& where, std::string_view field, double value) {
    check_range(label, where, "value", value, property_number_range(field));
}

void check_property_text(const std::string& label, const std::string& where, std::string_view field,
                         const std::string& text) {
    // Set by parse_number and read only after it has reported success; a text that is no number is
    // let through untouched.
    double d;
    if (plat::parse_number(text, d) && std::isfinite(d)) check_range(label, where, "value", d, property_number_range(field));
}

// Width and tile width can each be in range and still multiply to too much: 65536 tiles of 16
// pixels make 1048576 pixels, which is refused here.
void check_room_size(const std::string& label, double width, double height) {
    check_range(label, "map", "width x tilewidth", width, {1, kMaxRoomSize});
    check_range(label, "map", "height x tileheight", height, {1, kMaxRoomSize});
}

// The product is taken in double, so 65536 x 65536 gives 4294967296 and is refused, where an int
// would have overflowed before the comparison.
void check_layer_cells(const std::string& label, const std::string& where, double width, double height) {
    check_range(label, where, "width x height", width * height, {1, static_cast<double>(kMaxLayerCells)});
}

void check_position(const std::string& label, const std::string& where, double x, double y) {
    // Offsets of nested layers add up; an instance may stand up to two room sizes beyond an edge.
    constexpr NumberRange kReach{-2 * kMaxRoomSize, 3 * kMaxRoomSize};
    // The reach runs from -131072 to 196608 on both axes.
    check_range(label, where, "x (with its layers' offsets)", x, kReach);
    check_range(label, where, "y (with its layers' offsets)", y, kReach);
}

} // namespace rooms
