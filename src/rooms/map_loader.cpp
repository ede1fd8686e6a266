/*
 * Turns a Tiled JSON map into a room definition. load_map reads the file and hands its text to
 * parse_map, which runs one MapReader over it: first the map's sizes and properties, then the
 * tilesets, then the layers, since each step looks things up in the ones before. Painted cells and
 * objects both become a Placement, and place() makes the instance from it. The reader gathers
 * room, tilesets and planned cost as it goes, so it is good for a single read; a fault throws and
 * the half-built room is dropped.
 */
#include "rooms/map_loader.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <numbers>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "engine/kind.hpp"
#include "engine/properties.hpp"
#include "engine/world.hpp"
#include "platform/input_file.hpp"
#include "rooms/map_bounds.hpp"
#include "rooms/map_budget.hpp"
#include "rooms/map_formats.hpp"
#include "rooms/map_json.hpp"
#include "rooms/map_references.hpp"

namespace rooms {

namespace {

using json = nlohmann::json;
using Properties = std::vector<std::pair<std::string, eng::PropertyValue>>;

// Tiled keeps a tile's mirroring in the top bits of its global id.
constexpr std::uint32_t kFlipH = 0x80000000u, kFlipV = 0x40000000u, kFlipD = 0x20000000u, kHexTurn = 0x10000000u;
// What is left is the tile's number: 0x80000005 is tile 5 mirrored left to right.
constexpr std::uint32_t kGidMask = ~(kFlipH | kFlipV | kFlipD | kHexTurn);

// Must not pass ten, because map_properties reads the layer's number from a single digit.
constexpr int kBackgroundLayers = 8;

// An empty `where` is for faults of the file as a whole, and leaves that part out of the message.
[[noreturn]] void fail(const std::string& label, const std::string& where, const std::string& what) {
    throw std::runtime_error(label + ": " + (where.empty() ? "" : where + ": ") + what);
}

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

// Counts the single-letter insertions, deletions and replacements that turn one text into the
// other, so obj_bx and obj_box are 1 apart. One row of the usual table is enough: after round i,
// row[j] is the distance between the first i letters of `a` and the first j of `b`.
std::size_t edit_distance(std::string_view a, std::string_view b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diag = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            // Kept before it is overwritten, because the next column needs it as its upper-left
            // neighbour.
            std::size_t up = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diag + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diag = up;
        }
    }
    return row[b.size()];
}

// The name among `known` that `name` is most likely a typo of; empty when none is close.
std::string closest(const std::string& name, const std::vector<std::string>& known) {
    std::string best;
    // Only names at most three edits away count as close. On a tie the earlier name stays.
    std::size_t best_d = 4;
    for (const std::string& other : known) {
        std::size_t d = edit_distance(name, other);
        if (d < best_d) {
            best_d = d;
            best = other;
        }
    }
    return best;
}

std::string did_you_mean(const std::string& best) { return best.empty() ? "" : " (did you mean " + best + "?)"; }

// A typo in a kind's name is the commonest map fault: point at the kind that was meant.
std::string unknown_kind(const eng::KindRegistry& k, const std::string& name) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < k.size(); ++i) names.push_back(k.def(static_cast<eng::KindId>(i)).name);
    return "unknown kind " + quoted(name) + did_you_mean(closest(name, names));
}

// The field a misspelt `name` most likely meant: one of the kind's own, or a built-in one only
// when a single letter is wrong (e_speed on a blade means no hspeed).
std::string meant_field(const std::string& name, const std::vector<std::string>& names) {
    const std::vector<std::string> builtins = eng::builtin_property_names();
    // The kind's own fields are tried without the built-in ones, so that a built-in name that
    // happens to be nearer cannot push out the field the designer meant.
    std::vector<std::string> own;
    for (const std::string& n : names)
        if (std::find(builtins.begin(), builtins.end(), n) == builtins.end()) own.push_back(n);
    const std::string best = closest(name, own);
    if (!best.empty()) return best;
    // e_speed is two edits from hspeed, one letter replaced and one dropped, so no suggestion is
    // made for it.
    const std::string builtin = closest(name, builtins);
    return !builtin.empty() && edit_distance(name, builtin) <= 1 ? builtin : "";
}

// And in a field's name, the next commonest.
std::string unknown_field(const eng::KindDef& kind, const std::string& name) {
    // Empty when the kind has the field; place() then goes on to check the value.
    const std::vector<std::string> names = eng::property_names(kind);
    if (std::find(names.begin(), names.end(), name) != names.end()) return {};
    return "kind " + kind.name + " has no field " + name + did_you_mean(meant_field(name, names));
}

// One painted tile of a tileset: the kind it becomes and whether neighbours may merge with it.
struct TileDef {
    // Empty when tile() describes a tile without a kind, whose object must then name one.
    std::string kind;
    bool merge = true;
    double width = 0, height = 0; // the tile's image size, for tile objects
};

struct Tileset {
    // A tile's global id less this is its local id, the key in `tiles`.
    std::uint32_t firstgid = 0;
    std::string name;
    double tilewidth = 0, tileheight = 0;
    std::map<std::uint32_t, TileDef> tiles; // by local id; only tiles with a kind
};

// Where an instance goes, before the sprite's size and origin are known.
struct Placement {
    double x = 0, y = 0;      // Tiled's anchor: top-left of a rectangle, bottom-left of a tile object
    double w = 0, h = 0;      // 0 x 0 for a point
    bool point = false;
    bool bottom_anchor = false;
    double rotation = 0;      // degrees clockwise around the anchor, as Tiled turns it
    bool flip_h = false, flip_v = false;
};

class MapReader {
public:
    // The label, manifest and registry are held by reference and must outlive the reader; the
    // folder is copied. An empty folder means that references to other files are not followed.
    MapReader(const std::string& label, const plat::Manifest& assets, const eng::KindRegistry& kinds,
              const std::filesystem::path& dir)
        : label_(label), assets_(assets), kinds_(kinds), dir_(dir) {}

    eng::RoomDef read(std::string_view text) {
        // Runs on the raw text, so that a map nested too deep is refused before a tree is built
        // from it.
        check_nesting(text, label_);
        json map;
        try {
            map = json::parse(text.begin(), text.end());
        } catch (const json::parse_error& e) {
            fail(label_, "", std::string("is not a readable map (broken JSON: ") + library_message(e) + ")");
        }
        if (!map.is_object()) fail(label_, "", "is not a Tiled map (the file holds no JSON object)");
        // A map read from a file may refer to tileset and template files beside it.
        if (!dir_.empty()) inline_references(map, dir_, label_);
        // A map without a type is let through; only a different type is refused.
        if (map.contains("type") && map["type"] != "map")
            fail(label_, "", "is not a Tiled map (type is " + excerpt(map["type"]) + ", not \"map\")");
        std::string orientation = text_of(map, "orientation", "map", "orthogonal");
        if (orientation != "orthogonal")
            fail(label_, "map", "orientation " + orientation + " is not supported; rooms are orthogonal maps");
        if (map.contains("infinite") && map["infinite"] != false)
            fail(label_, "map", "infinite maps are not supported; untick Infinite in the map properties");

        // The tile size is read ahead of everything else because the room's size, the tilesets'
        // defaults and the cells' positions all depend on it.
        tile_w_ = positive(map, "tilewidth", "map");
        tile_h_ = positive(map, "tileheight", "map");
        // The map counts in tiles and the room in pixels: 30 x 60 tiles of 16 make a room of 480 x
        // 960.
        room_.width = positive(map, "width", "map") * tile_w_;
        room_.height = positive(map, "height", "map") * tile_h_;
        check_room_size(label_, room_.width, room_.height);
        // Needed before the layers: shows_a_background compares picture names with this colour,
        // and with the sprites that map_properties reads next.
        if (map.contains("backgroundcolor")) room_.background_color = colour(map["backgroundcolor"], "map");

        map_properties(properties_of(map, "map"));
        if (map.contains("tilesets")) {
            if (!map["tilesets"].is_array()) fail(label_, "map", "tilesets must be a list");
            // All tilesets are in place before the first layer, as each painted cell and tile
            // object is looked up in them.
            for (const json& t : map["tilesets"]) tileset(t);
        }
        if (!map.contains("layers") || !map["layers"].is_array()) fail(label_, "map", "has no layers list");
        // Layers are taken in the map's order, which is therefore also the order in which
        // instances enter the room.
        for (const json& layer : map["layers"]) read_layer(layer, 0, 0);
        // A member is not moved out by a plain return, so the move is spelt out; the reader's room
        // is spent afterwards.
        return std::move(room_);
    }

private:
    // --- Plain values ---

    double number(const json& j, const char* key, const std::string& where) const {
        // A missing key is a fault here; number_or is for the optional ones. The first word of
        // `where` also selects the permitted range in map_number_range, so it must be map, layer,
        // object or tileset.
        if (!j.contains(key)) fail(label_, where, std::string("has no ") + key);
        const json& v = j[key];
        if (!v.is_number()) fail(label_, where, std::string(key) + " must be a number, not " + excerpt(v));
        double d = v.get<double>();
        if (!std::isfinite(d)) fail(label_, where, std::string(key) + " is not a finite number");
        check_map_number(label_, where, key, d);
        return d;
    }

    // The fallback comes back as it is, without a range check.
    double number_or(const json& j, const char* key, const std::string& where, double fallback) const {
        return j.contains(key) ? number(j, key, where) : fallback;
    }

    std::uint32_t whole(const json& j, const char* key, const std::string& where) const {
        double d = number(j, key, where);
        // The upper limit makes the conversion to 32 bits lossless.
        if (d < 0 || d > 0xffffffffu || d != std::floor(d)) fail(label_, where, std::string(key) + " must be a whole number, not below 0");
        return static_cast<std::uint32_t>(d);
    }

    // Sizes come back as double because they are multiplied with pixel positions; both 0 and 16.5
    // are refused.
    double positive(const json& j, const char* key, const std::string& where) const {
        double d = number(j, key, where);
        if (d <= 0 || d != std::floor(d)) fail(label_, where, std::string(key) + " must be a positive whole number");
        return d;
    }

    std::string text_of(const json& j, const char* key, const std::string& where, std::string fallback = {}) const {
        // A null counts as missing, while a value of another type is a fault and does not quietly
        // become the fallback.
        if (!j.contains(key) || j[key].is_null()) return fallback;
        if (!j[key].is_string()) fail(label_, where, std::string(key) + " must be a text, not " + excerpt(j[key]));
        return j[key].get<std::string>();
    }

    unsigned colour(const json& v, const std::string& where) const {
        // Anything but a text becomes empty here and so reaches the failure below, which quotes
        // the value itself. The digits are checked before stoul, so it has nothing to throw on;
        // #80ff0000 keeps its last six digits, ff0000.
        std::string s = v.is_string() ? v.get<std::string>() : "";
        // #RRGGBB, or #AARRGGBB with the opacity dropped: a room's backdrop is opaque.
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#' &&
            s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos)
            return static_cast<unsigned>(std::stoul(s.substr(s.size() - 6), nullptr, 16));
        fail(label_, where, "colour " + excerpt(v) + " is not #RRGGBB");
    }

    // Tiled's custom properties: a list of {name, type, value}; maps from before Tiled 1.2
    // kept a plain name-to-value object instead.
    Properties properties_of(const json& j, const std::string& where) const {
        // Both forms of the list go through `add`, so types, ranges and duplicates are judged
        // alike. The order of the map is kept.
        Properties out;
        if (!j.contains("properties")) return out;
        const json& props = j["properties"];
        auto add = [&](const std::string& name, const std::string& type, const json& value) {
            std::string at = where + " property " + quoted(name);
            eng::PropertyValue v;
            if (type == "object") {
                fail(label_, at, "object references are not supported");
            } else if (type == "int" || type == "float") {
                if (!value.is_number()) fail(label_, at, "value " + excerpt(value) + " is not a number");
                v.type = eng::PropertyValue::Type::Number;
                v.number = value.get<double>();
                // The limits follow from the property's name, whatever kind it is set on: a name
                // ending in alpha must lie from 0 to 1.
                check_property_number(label_, at, name, v.number);
            } else if (type == "bool") {
                if (!value.is_boolean()) fail(label_, at, "value " + excerpt(value) + " is not true or false");
                v.type = eng::PropertyValue::Type::Bool;
                v.boolean = value.get<bool>();
            } else if (type == "string" || type == "file" || type == "color") {
                if (!value.is_string()) fail(label_, at, "value " + excerpt(value) + " is not a text");
                v.type = eng::PropertyValue::Type::String;
                v.text = value.get<std::string>();
                check_property_text(label_, at, name, v.text);
            } else {
                fail(label_, at, "properties of type " + type + " are not supported (use int, float, bool or string)");
            }
            // Refused rather than letting one of the two win, since the designer could not tell
            // which value the game took.
            for (const auto& [seen, _] : out)
                if (seen == name) fail(label_, at, "is given twice");
            out.emplace_back(name, std::move(v));
        };
        if (props.is_array()) {
            for (const json& p : props) {
                if (!p.is_object() || !p.contains("name") || !p["name"].is_string() || !p.contains("value"))
                    fail(label_, where, "a property lacks its name or value");
                // A property that states no type is read as a text.
                add(p["name"].get<std::string>(), text_of(p, "type", where, "string"), p["value"]);
            }
        } else if (props.is_object()) {
            for (const auto& [name, value] : props.items()) {
                // The old form carries no types, so they are told from the values. A null, list or
                // object is passed as a text and is then refused by `add`.
                std::string type = value.is_boolean() ? "bool" : value.is_number() ? "float" : "string";
                add(name, type, value);
            }
        } else {
            fail(label_, where, "properties must be a list");
        }
        return out;
    }

    // --- The map's own properties: frame rate, entry code, background layers ---

    void map_properties(const Properties& props) {
        // All eight layers exist while the properties are read, so bg2_x may come before bg2, and
        // layers may be named in any order.
        room_.backgrounds.assign(kBackgroundLayers, eng::Background{});
        for (const auto& property : props) {
            // Named, not a structured binding: clang 14 (the browser build's) cannot capture
            // those in the lambda below.
            const std::string& name = property.first;
            const auto& v = property.second;
            const std::string at = "map property " + quoted(name);
            // (A structured binding is named in the capture list, as clang 14 cannot capture one.)
            auto want = [&, &v = v](eng::PropertyValue::Type t, const char* what) {
                if (v.type != t) fail(label_, at, std::string("must be ") + what);
            };
            if (name == "fps") {
                want(eng::PropertyValue::Type::Number, "a whole number of frames per second");
                // The range is tested before the cast, and fractions are refused rather than
                // rounded.
                if (v.number < 1 || v.number > 240 || v.number != std::floor(v.number))
                    fail(label_, at, "must be a whole number from 1 to 240");
                room_.fps = static_cast<int>(v.number);
            } else if (name == "entry") {
                want(eng::PropertyValue::Type::String, "the name of the room's entry code");
                // "none" says so outright, and also drops the entry code a room has by default.
                if (v.text == "none") {
                    room_.entry_code = [](eng::World&) {};
                } else {
                    // An empty function is entry_code's way of saying that it does not know the
                    // name.
                    room_.entry_code = entry_code(v.text);
                    if (!room_.entry_code)
                        fail(label_, at, "there is no entry code named " + quoted(v.text) + " (known: fade_in, none)");
                }
            } else if (name.size() >= 3 && name.compare(0, 2, "bg") == 0 && name[2] >= '0' &&
                       name[2] < '0' + kBackgroundLayers && (name.size() == 3 || name[3] == '_')) {
                // bg2_hspeed goes to layer 2 with the part hspeed, four characters being skipped;
                // plain bg2 has no part and names the sprite. A name like bg10 does not get here,
                // since a fourth character must be an underscore.
                background_property(room_.backgrounds[static_cast<std::size_t>(name[2] - '0')],
                                    name.size() == 3 ? "" : name.substr(4), v, at);
            } else {
                fail(label_, at, "is not understood (a map takes fps, entry and background layers bg0 to bg7)");
            }
        }
        // Has to wait until all properties are read, because a layer's settings may stand before
        // its sprite in the list.
        for (std::size_t n = 0; n < room_.backgrounds.size(); ++n) {
            const eng::Background& b = room_.backgrounds[n];
            if (b.sprite.empty() && (b.x != 0 || b.y != 0 || b.hspeed != 0 || b.vspeed != 0 || b.htile || b.vtile || b.foreground))
                fail(label_, "map property bg" + std::to_string(n), "settings are given for a layer that names no sprite");
        }
        // Layers past the last one used are dropped; those below stay, empty, so that layer
        // numbers keep their meaning.
        while (!room_.backgrounds.empty() && room_.backgrounds.back().sprite.empty()) room_.backgrounds.pop_back();
    }

    // An empty part is the sprite's name. In the number and flag branches the chained conditions
    // yield the field itself, so the assignment writes straight into it.
    void background_property(eng::Background& b, const std::string& part, const eng::PropertyValue& v, const std::string& at) {
        auto want = [&](eng::PropertyValue::Type t, const char* what) {
            if (v.type != t) fail(label_, at, std::string("must be ") + what);
        };
        if (part.empty()) {
            want(eng::PropertyValue::Type::String, "a sprite's name");
            // Looked up now, so that a misspelt sprite is reported against the property that names
            // it.
            if (assets_.sprite(v.text) < 0) fail(label_, at, "sprite " + quoted(v.text) + " is not in the asset manifest");
            b.sprite = v.text;
        } else if (part == "x" || part == "y" || part == "hspeed" || part == "vspeed") {
            want(eng::PropertyValue::Type::Number, "a number");
            (part == "x" ? b.x : part == "y" ? b.y : part == "hspeed" ? b.hspeed : b.vspeed) = v.number;
        } else if (part == "htile" || part == "vtile" || part == "foreground") {
            want(eng::PropertyValue::Type::Bool, "true or false");
            (part == "htile" ? b.htile : part == "vtile" ? b.vtile : b.foreground) = v.boolean;
        } else {
            fail(label_, at, "is not understood (a layer takes bgN, bgN_x, bgN_y, bgN_hspeed, bgN_vspeed, "
                             "bgN_htile, bgN_vtile, bgN_foreground)");
        }
    }

    // --- Tilesets: which painted tile becomes which kind ---

    void tileset(const json& t) {
        if (!t.is_object()) fail(label_, "map", "a tileset entry is not an object");
        // Messages use the tileset's name, or its source when it has none.
        std::string where = "tileset " + quoted(text_of(t, "name", "tileset", text_of(t, "source", "tileset")));
        // References are resolved in read() only when a folder was given. A tileset that still
        // names a source at this point does not hold its own tiles.
        if (t.contains("source"))
            fail(label_, where, "is an external tileset file; embed it in the map (Tiled: the Embed Tileset button in the Tilesets panel)");
        Tileset ts;
        ts.name = text_of(t, "name", where);
        // Zero is refused because a cell of 0 means that nothing is painted there.
        ts.firstgid = static_cast<std::uint32_t>(positive(t, "firstgid", where));
        // A tileset without a tile size takes the map's, which read() has already set.
        ts.tilewidth = number_or(t, "tilewidth", where, tile_w_);
        ts.tileheight = number_or(t, "tileheight", where, tile_h_);
        if (t.contains("tiles")) {
            if (!t["tiles"].is_array()) fail(label_, where, "tiles must be a list");
            for (const json& tile : t["tiles"]) {
                if (!tile.is_object()) fail(label_, where, "a tile entry is not an object");
                const std::uint32_t id = whole(tile, "id", where);
                const std::string at = where + " tile " + std::to_string(id);
                TileDef def;
                // The kind is the tile's class (Tiled 1.9+), its older type, or a `kind` property.
                def.kind = text_of(tile, "class", at, text_of(tile, "type", at));
                for (const auto& [name, v] : properties_of(tile, at)) {
                    if (name == "kind" && v.type == eng::PropertyValue::Type::String) {
                        // Class and kind property may both be given as long as they agree; neither
                        // silently overrides the other.
                        if (!def.kind.empty() && def.kind != v.text)
                            fail(label_, at, "its class " + def.kind + " and its kind property " + v.text + " disagree");
                        def.kind = v.text;
                    } else if (name == "merge" && v.type == eng::PropertyValue::Type::Bool) {
                        def.merge = v.boolean;
                    } else {
                        fail(label_, at + " property " + quoted(name),
                             "is not understood (a tile takes kind, a text, and merge, true or false)");
                    }
                }
                // A tile may have a picture of its own size; otherwise it has the tileset's tile
                // size.
                def.width = number_or(tile, "imagewidth", at, ts.tilewidth);
                def.height = number_or(tile, "imageheight", at, ts.tileheight);
                // Decoration without a kind is no fault in itself. tile() complains only if such a
                // tile is painted, or used by an object that names no kind either.
                if (def.kind.empty()) continue;
                if (kinds_.find(def.kind) == eng::kNoKind) fail(label_, at, unknown_kind(kinds_, def.kind));
                ts.tiles[id] = def;
            }
        }
        // Two tilesets starting at the same number would leave a global id with two meanings.
        for (const Tileset& other : tilesets_)
            if (other.firstgid == ts.firstgid) fail(label_, where, "has the same firstgid as tileset " + quoted(other.name));
        tilesets_.push_back(std::move(ts));
        // tile() relies on this order, and a map need not list its tilesets by number.
        std::sort(tilesets_.begin(), tilesets_.end(), [](const Tileset& a, const Tileset& b) { return a.firstgid < b.firstgid; });
    }

    // The tile a global id names; fails on a tile that is in no tileset, and on one that names
    // no kind when the caller has no kind of its own for it.
    TileDef tile(std::uint32_t gid, const std::string& where, bool need_kind = true) const {
        // Ends as the last tileset that starts at or below the id. With tilesets starting at 1 and
        // 101, id 105 is found in the second as local tile 4; an id below the first start finds
        // none.
        const Tileset* ts = nullptr;
        for (const Tileset& t : tilesets_)
            if (t.firstgid <= gid) ts = &t;
        if (!ts) fail(label_, where, "tile " + std::to_string(gid) + " belongs to no tileset");
        const std::uint32_t id = gid - ts->firstgid;
        auto it = ts->tiles.find(id);
        if (it != ts->tiles.end()) return it->second;
        if (need_kind)
            fail(label_, where, "tile " + std::to_string(id) + " of tileset " + quoted(ts->name) +
                                    " names no kind (give the tile a type, or a kind property)");
        // The object using this tile brings its own kind, so the tile lends nothing but its size.
        TileDef plain;
        plain.width = ts->tilewidth;
        plain.height = ts->tileheight;
        return plain;
    }

    // --- Layers ---

    void read_layer(const json& layer, double off_x, double off_y) {
        if (!layer.is_object()) fail(label_, "map", "a layer entry is not an object");
        const std::string where = "layer " + quoted(text_of(layer, "name", "layer"));
        const std::string type = text_of(layer, "type", where);
        // Passed by value, so a group's offset reaches the layers inside it but not its
        // neighbours: a group at 100 holding a layer at 20 puts that layer at 120.
        off_x += number_or(layer, "offsetx", where, 0);
        off_y += number_or(layer, "offsety", where, 0);
        // Hidden layers and objects still belong to the room: visibility is the editor's own.
        if (type == "tilelayer") {
            tile_layer(layer, where, off_x, off_y);
        } else if (type == "objectgroup") {
            if (!layer.contains("objects") || !layer["objects"].is_array()) fail(label_, where, "has no objects list");
            // Charged by the length of the list before any object is turned into an instance;
            // objects cost no cells.
            plan(layer["objects"].size(), 0);
            for (const json& o : layer["objects"]) object(o, where, off_x, off_y);
        } else if (type == "group") {
            if (!layer.contains("layers") || !layer["layers"].is_array()) fail(label_, where, "has no layers list");
            // Counts the groups now open, so the 33rd inside one another is refused while any
            // number may lie side by side. It goes down again once the group's layers are read;
            // after a throw the reader is not used again, so its value no longer matters.
            if (++group_depth_ > kMaxGroupDepth)
                fail(label_, where, "lies more than " + std::to_string(kMaxGroupDepth) + " groups deep");
            for (const json& inner : layer["layers"]) read_layer(inner, off_x, off_y);
            --group_depth_;
        } else if (type == "imagelayer") {
            // Told from the picture's file name alone; the picture is not opened.
            if (!shows_a_background(text_of(layer, "image", where)))
                fail(label_, where, "image layers are not drawn by the game; name background sprites in the map "
                                    "properties bg0, bg1, bg2 instead");
        } else {
            fail(label_, where, "has an unknown layer type " + quoted(type));
        }
    }

    // An image layer may show the editor a background sprite that the map properties name, or
    // the map's background colour (a picture named RRGGBB_WxH); the game draws those itself, so
    // the layer is passed by.
    bool shows_a_background(const std::string& image) const {
        // The folder and extension are dropped, so art/sky.png stands for the sprite sky.
        const std::string sprite = std::filesystem::path(image).stem().string();
        char hex[8];
        // Six digits and the end mark fit the buffer thanks to the mask. The digits are in lower
        // case, so for the colour 0x1A2B3C the picture's name must start with 1a2b3c_.
        std::snprintf(hex, sizeof hex, "%06x", room_.background_color & 0xffffffu);
        if (sprite.rfind(std::string(hex) + "_", 0) == 0) return true;
        // Layers without a sprite are skipped, or a picture with an empty name would match them.
        return std::any_of(room_.backgrounds.begin(), room_.backgrounds.end(),
                           [&](const eng::Background& b) { return !b.sprite.empty() && b.sprite == sprite; });
    }

    void tile_layer(const json& layer, const std::string& where, double off_x, double off_y) {
        if (layer.contains("chunks")) fail(label_, where, "is stored in chunks (an infinite map); untick Infinite");
        const std::string encoding = text_of(layer, "encoding", where, "csv");
        // An uncompressed layer has this key empty or missing.
        const std::string compression = text_of(layer, "compression", where);
        if (encoding != "csv" || !compression.empty() || !layer.contains("data") || !layer["data"].is_array())
            fail(label_, where, "is stored as " + encoding + (compression.empty() ? "" : " with " + compression + " compression") +
                                    "; set the map's Tile Layer Format to CSV (Map > Map Properties)");
        // Sizes up to 65536 fit an int, and the cell check below keeps w * h at 4194304 or less,
        // so the int sums on rows and columns further down cannot overflow.
        const int w = static_cast<int>(positive(layer, "width", where));
        const int h = static_cast<int>(positive(layer, "height", where));
        check_layer_cells(label_, where, w, h);
        const json& data = layer["data"];
        // Guards the lookups by row * w + col below, which would otherwise run past a list that is
        // too short.
        if (data.size() != static_cast<std::size_t>(w) * static_cast<std::size_t>(h))
            fail(label_, where, "holds " + std::to_string(data.size()) + " tiles, not width x height = " +
                                    std::to_string(w * h));
        // A layer's x and y count in tiles, while its offsets are in pixels: x 2 with tiles of 16
        // adds 32.
        off_x += number_or(layer, "x", where, 0) * tile_w_;
        off_y += number_or(layer, "y", where, 0) * tile_h_;

        // Cells by kind, in the order each kind first appears, so the room's creation order
        // follows the map and not the hash of a name.
        std::vector<std::string> order;
        // A grid as large as the layer for each kind that merges, in the layout that merge_cells
        // expects: row by row, true where painted.
        std::map<std::string, std::vector<bool>> merged;
        struct Single {
            std::size_t kind; // in `order`
            int col, row;
            bool flip_h, flip_v;
        };
        std::vector<Single> singles;
        for (int row = 0; row < h; ++row)
            for (int col = 0; col < w; ++col) {
                const json& cell = data[static_cast<std::size_t>(row * w + col)];
                const std::string at = where + " cell (" + std::to_string(col) + ", " + std::to_string(row) + ")";
                // Negative numbers and fractions fail this test, so the value can be read as
                // unsigned.
                if (!cell.is_number_unsigned()) fail(label_, at, "holds " + excerpt(cell) + ", not a tile number");
                const std::uint64_t raw = cell.get<std::uint64_t>();
                if (raw > 0xffffffffu) fail(label_, at, "tile number " + excerpt(cell) + " is too large");
                const std::uint32_t gid = static_cast<std::uint32_t>(raw);
                // Tile number 0 is an empty cell, even if a mirroring bit is set on it.
                if ((gid & kGidMask) == 0) continue;
                const TileDef t = tile(gid & kGidMask, at);
                if (t.merge) {
                    auto [it, fresh] = merged.try_emplace(t.kind, static_cast<std::size_t>(w * h), false);
                    if (fresh) order.push_back(t.kind);
                    it->second[static_cast<std::size_t>(row * w + col)] = true;
                } else {
                    // Mirroring can be carried over as a negative scale, but a cell has no angle
                    // in which to keep a turn.
                    if (gid & (kFlipD | kHexTurn))
                        fail(label_, at, "a turned tile of kind " + t.kind + " cannot be placed; place it as an object with a rotation");
                    auto known = std::find(order.begin(), order.end(), t.kind);
                    if (known == order.end()) known = order.insert(order.end(), t.kind);
                    singles.push_back({static_cast<std::size_t>(known - order.begin()), col, row, (gid & kFlipH) != 0,
                                       (gid & kFlipV) != 0});
                }
            }
        // What the layer adds to the room is counted before any of it is built.
        std::vector<std::vector<CellRect>> blocks(order.size());
        // A merged block counts as one piece however large it is, so a layer filled with one kind
        // of ground costs one piece, while single tiles cost one each.
        std::size_t pieces = singles.size();
        for (std::size_t k = 0; k < order.size(); ++k)
            if (auto it = merged.find(order[k]); it != merged.end()) {
                blocks[k] = merge_cells(it->second, w, h);
                pieces += blocks[k].size();
            }
        // Cells are charged for the whole layer, empty ones included, since the parsed map holds a
        // number for those too.
        plan(pieces, data.size());
        // Mirroring means nothing to a merged block of ground or water, so it is not looked at.
        for (std::size_t k = 0; k < order.size(); ++k) {
            const std::string& kind = order[k];
            // Within a kind, the merged blocks come before the single tiles.
            for (const CellRect& r : blocks[k]) {
                Placement p;
                // A block at column 3, row 10, of 5 x 2 cells of 16 pixels, stands at 48, 160 and
                // measures 80 x 32, before the layer's offset.
                p.x = off_x + r.col * tile_w_;
                p.y = off_y + r.row * tile_h_;
                p.w = r.cols * tile_w_;
                p.h = r.rows * tile_h_;
                // The message names the last cell that belongs to the block, hence the 1 taken
                // off.
                std::string src = label_ + " " + where + " cells (" + std::to_string(r.col) + ", " + std::to_string(r.row) +
                                  ") to (" + std::to_string(r.col + r.cols - 1) + ", " + std::to_string(r.row + r.rows - 1) + ")";
                place(kind, p, {}, src);
            }
            for (const Single& s : singles) {
                // The list is kept in reading order, row by row, and filtered here so that singles
                // are created kind by kind as the blocks are.
                if (s.kind != k) continue;
                Placement p;
                p.x = off_x + s.col * tile_w_;
                p.y = off_y + s.row * tile_h_;
                p.w = tile_w_;
                p.h = tile_h_;
                p.flip_h = s.flip_h;
                p.flip_v = s.flip_v;
                place(kind, p, {}, label_ + " " + where + " cell (" + std::to_string(s.col) + ", " + std::to_string(s.row) + ")");
            }
        }
    }

    // --- Objects ---

    void object(const json& o, const std::string& layer_where, double off_x, double off_y) {
        if (!o.is_object()) fail(label_, layer_where, "an object entry is not an object");
        const std::string name = text_of(o, "name", layer_where);
        // Serves the messages alone, so any value will do and a missing id is no fault.
        const std::string id = o.contains("id") ? excerpt(o["id"]) : "?";
        const std::string where = "object " + id + " " + (name.empty() ? "(no name)" : quoted(name));
        // Like an external tileset, a template is resolved in read() only when a folder is known;
        // an object that still names one may lack the fields that the template would give it.
        if (o.contains("template"))
            fail(label_, where, "comes from a template file; detach it (Tiled: Detach Template) so the map holds it whole");
        // A shape key set to false does not count as that shape.
        for (const char* shape : {"ellipse", "polygon", "polyline", "text"})
            if (o.contains(shape) && !(o[shape].is_boolean() && !o[shape].get<bool>()))
                fail(label_, where, std::string("is a ") + shape + "; place instances as rectangles, points or tiles");

        std::string kind = text_of(o, "class", where);
        // Either key may carry the kind, as tiles do; both may be there if they say the same.
        const std::string type = text_of(o, "type", where);
        if (!kind.empty() && !type.empty() && kind != type)
            fail(label_, where, "its class " + kind + " and its type " + type + " disagree");
        if (kind.empty()) kind = type;

        Placement p;
        // Position is required, while size and rotation default to 0.
        p.x = off_x + number(o, "x", where);
        p.y = off_y + number(o, "y", where);
        p.w = number_or(o, "width", where, 0);
        p.h = number_or(o, "height", where, 0);
        p.rotation = number_or(o, "rotation", where, 0);
        // A rectangle of 0 x 0 is taken as a point too. A tile object without a size also starts
        // out as one, until its branch below sets this right.
        p.point = o.value("point", false) || (p.w == 0 && p.h == 0);
        if (o.contains("gid")) {
            const std::uint32_t gid = whole(o, "gid", where);
            // The object's own kind comes first: the tile need not have one then, and if it has,
            // it is passed over.
            const TileDef t = tile(gid & kGidMask, where, kind.empty());
            if (kind.empty()) kind = t.kind;
            if (gid & (kFlipD | kHexTurn)) fail(label_, where, "a turned tile object cannot be placed; use its rotation instead");
            // A tile object keeps its tile's size unless it was stretched, and hangs from its
            // bottom-left corner.
            if (p.w == 0) p.w = t.width;
            // Filled in for each side separately, so an object that gives only a width keeps its
            // tile's height.
            if (p.h == 0) p.h = t.height;
            p.point = false;
            p.bottom_anchor = true;
            p.flip_h = (gid & kFlipH) != 0;
            p.flip_v = (gid & kFlipV) != 0;
        }
        if (kind.empty()) fail(label_, where, "has no class or type; set its type to the kind the object is (obj_box, obj_spike, ...)");
        // After the tile's size was filled in, this catches a rectangle with one empty side, such
        // as 32 x 0, which would scale its sprite to nothing.
        if (!p.point && (p.w <= 0 || p.h <= 0))
            fail(label_, where, "is a rectangle without area (" + std::to_string(p.w) + " x " + std::to_string(p.h) + ")");
        place(kind, p, properties_of(o, where), label_ + " " + where, where);
    }

    // --- Turning a placement into an instance ---

    void place(const std::string& kind, const Placement& p, Properties props, const std::string& source,
               const std::string& where = {}) {
        // Cells pass no `where`, so it is cut from the source, which must start with the label and
        // a space; fail() puts the label in front again.
        const std::string at = where.empty() ? source.substr(label_.size() + 1) : where;
        const eng::KindId id = kinds_.find(kind);
        if (id == eng::kNoKind) fail(label_, at, unknown_kind(kinds_, kind));
        for (const auto& [name, value] : props) {
            // The name is checked before the value, because a check of the value makes sense only
            // for a field that the kind has.
            std::string error = unknown_field(kinds_.def(id), name);
            if (error.empty()) error = eng::check_property(kinds_.def(id), name, value);
            if (!error.empty()) fail(label_, at + " property " + quoted(name), error);
        }

        eng::PlacedInstance inst;
        inst.kind = kind;
        inst.properties = std::move(props);
        inst.source = source;
        // Zero is kept apart so that an unturned object gets 0 and not -0.
        inst.angle = p.rotation == 0 ? 0 : -p.rotation; // our angles turn counterclockwise
        double local_x = 0, local_y = 0;                  // from Tiled's anchor, before turning
        // A point has no rectangle to fill: its scale is left alone and its position is where the
        // sprite's origin goes.
        if (!p.point) {
            const plat::SpriteInfo* s = sprite_of(id, at);
            if (s) {
                // The sprite is stretched to fill the rectangle, so a 32 pixel sprite over an 80
                // pixel block gets a scale of 2.5.
                inst.xscale = p.w / s->width;
                inst.yscale = p.h / s->height;
                // A mirrored sprite keeps to its rectangle: its origin is measured from the far side.
                local_x = (p.flip_h ? s->width - s->xorigin : s->xorigin) * inst.xscale;
                // Measured with the scale still positive; the sign is turned afterwards. Across, a
                // 32 pixel sprite with its origin at 8, over 64 pixels, has its origin 16 from the
                // left; mirrored it is (32 - 8) * 2 = 48, and with a scale of -2 it still covers
                // exactly 0 to 64.
                local_y = (p.flip_v ? s->height - s->yorigin : s->yorigin) * inst.yscale;
                if (p.flip_h) inst.xscale = -inst.xscale;
                if (p.flip_v) inst.yscale = -inst.yscale;
            }
            // (A kind with nothing to size stands at the rectangle's top-left corner.)
            if (p.bottom_anchor) local_y -= p.h;
        }
        // The offset is turned around Tiled's anchor, and as y grows downwards this turn is
        // clockwise. At 90 degrees an offset of 8, -8 becomes 8, 8.
        const double rad = p.rotation * std::numbers::pi / 180.0;
        const double cs = p.rotation == 0 ? 1 : std::cos(rad), sn = p.rotation == 0 ? 0 : std::sin(rad);
        inst.x = p.x + local_x * cs - local_y * sn;
        inst.y = p.y + local_x * sn + local_y * cs;
        // Each offset was in range by itself, but the sum over nested groups may not be.
        check_position(label_, at, inst.x, inst.y);
        room_.instances.push_back(std::move(inst));
    }

    // Counts what a layer is about to add, and refuses the map once the room would cost more
    // memory than a room may.
    void plan(std::size_t instances, std::size_t cells) {
        // The totals run over the whole map, so many layers that are modest alone can still be
        // refused together.
        planned_.instances += instances;
        planned_.cells += cells;
        check_room_cost(label_, planned_);
    }

    const plat::SpriteInfo* sprite_of(eng::KindId id, const std::string& at) const {
        const eng::KindDef& def = kinds_.def(id);
        // A kind without a sprite is sized by its mask. With neither, null comes back, and place()
        // leaves the scale as it is.
        const std::string& name = def.sprite.empty() ? def.mask : def.sprite;
        if (name.empty()) return nullptr;
        const int s = assets_.sprite(name);
        if (s < 0)
            fail(label_, at, "kind " + def.name + " wants sprite " + name +
                                 ", which is not in the asset manifest, so its rectangle cannot be sized");
        return &assets_.sprites()[static_cast<std::size_t>(s)];
    }

    const std::string& label_;
    const plat::Manifest& assets_;
    const eng::KindRegistry& kinds_;
    const std::filesystem::path dir_;
    eng::RoomDef room_;
    // Replaced by the map's own tile size before anything uses them.
    double tile_w_ = 16, tile_h_ = 16;
    int group_depth_ = 0;
    // Sorted by firstgid after each addition.
    std::vector<Tileset> tilesets_;
    // Pieces and cells announced through plan() so far, not those already built.
    RoomCost planned_;
};

} // namespace

// Covers the painted cells with rectangles that do not overlap, working through the columns from
// left to right. Two columns painted on rows 2 to 4 beside one painted on rows 1 to 4 give a block
// of 2 x 3 cells and one of 1 x 4. Sizes that are not positive, or a grid too short for them, give
// an empty result.
std::vector<CellRect> merge_cells(const std::vector<bool>& cells, int width, int height) {
    std::vector<CellRect> out;
    if (width <= 0 || height <= 0 || cells.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        return out;
    // Anything outside the grid counts as unpainted, so runs end at its edges and the row above
    // the first can be asked for.
    auto painted = [&](int c, int r) {
        return c >= 0 && c < width && r >= 0 && r < height && cells[static_cast<std::size_t>(r * width + c)];
    };
    // Each column's runs are taken whole, so a rectangle's top row is always the real top of
    // what was painted: the ground draws its grass there, never inside a hill.
    std::vector<bool> taken(cells.size(), false);
    for (int col = 0; col < width; ++col)
        for (int row = 0; row < height; ++row) {
            // Runs are taken whole, so the first cell not yet taken is always the top of its run.
            if (!painted(col, row) || taken[static_cast<std::size_t>(row * width + col)]) continue;
            CellRect r{col, row, 1, 1};
            while (painted(col, row + r.rows)) ++r.rows;
            // Neighbouring columns join while their run starts and ends on the same rows.
            auto same_run = [&](int c) {
                // A painted cell just above or below means that the neighbour's run is longer.
                // Joining part of it would leave a remainder whose top lies inside the ground.
                if (painted(c, row - 1) || painted(c, row + r.rows)) return false;
                for (int y = row; y < row + r.rows; ++y)
                    if (!painted(c, y)) return false;
                return true;
            };
            while (col + r.cols < width && same_run(col + r.cols)) ++r.cols;
            // Marked across all joined columns, so the scan passes over them when it gets there.
            for (int y = row; y < row + r.rows; ++y)
                for (int c = col; c < col + r.cols; ++c) taken[static_cast<std::size_t>(y * width + c)] = true;
            out.push_back(r);
        }
    return out;
}

void fade_in(eng::World& w) {
    // The shell's fade lightens the room from black; rooms name it as they name every kind
    // they place.
    const eng::KindId fade = w.registry().find("obj_black_effect_out");
    // Does nothing when the registry has no such kind, and does not start a second fade when the
    // room already holds one.
    if (fade != eng::kNoKind && !w.exists(fade)) w.create(fade, 0, 0);
}

// "none" is not known here; map_properties deals with it before asking.
std::function<void(eng::World&)> entry_code(std::string_view name) {
    if (name == "fade_in") return fade_in;
    return {};
}

eng::RoomDef parse_map(std::string_view text, const std::string& label, const plat::Manifest& assets,
                       const eng::KindRegistry& kinds, const std::filesystem::path& dir) {
    // A new reader for each map, since tilesets, totals and the room pile up inside it.
    MapReader reader(label, assets, kinds, dir);
    // The reader's own errors are no JSON exceptions and pass through unchanged, with their label
    // already in front; what the library throws gets the label here.
    try {
        return reader.read(text);
    } catch (const json::exception& e) {
        // A value of a type no Tiled version writes, met deep in a library call.
        throw std::runtime_error(label + ": is not a well-formed Tiled map (" + library_message(e) + ")");
    }
}

eng::RoomDef load_map(const std::filesystem::path& file, const plat::Manifest& assets, const eng::KindRegistry& kinds,
                      std::string label) {
    // Messages start with the file's path unless the caller names the map otherwise.
    if (label.empty()) label = file.string();
    // The size limit goes along with the read, so an oversized file is reported as a problem of
    // the file and never parsed.
    const plat::FileText in = plat::read_input_file(file, kMaxMapFileBytes);
    if (!in.problem.empty()) throw std::runtime_error(label + ": " + in.problem);
    // Asked before parsing, so that an XML map is told how to be exported and not merely called
    // broken JSON.
    if (const std::string format = unread_map_format(file, in.text); !format.empty())
        throw std::runtime_error(label + ": " + format);
    // A bare file name has no parent folder. Passing "." keeps the folder from being empty, which
    // would turn off the reading of tilesets and templates beside the map.
    return parse_map(in.text, label, assets, kinds,
                     file.has_parent_path() ? file.parent_path() : std::filesystem::path("."));
}

} // namespace rooms
