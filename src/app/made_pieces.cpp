/*
 * Finds the starting field values of the placeable kinds by playing a generated level headless. A
 * registry supplies the kinds, which are laid out on a grid and written as a JSON map in a scratch
 * folder; a real Game then loads that map and runs until the level's room is entered. FieldList
 * then visits one instance of each kind and records its fields as text.
 */
#include "app/made_pieces.hpp"

#include <array>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "app/game.hpp"
#include "app/subsystems.hpp"
#include "engine/world.hpp"
#include "platform/headless/headless_backend.hpp"
#include "platform/scratch_dir.hpp"
#include "rooms/kind_traits.hpp"

namespace app {

namespace {

using json = nlohmann::json;

// Default stream formatting keeps six significant digits and drops trailing zeros: 2.0 gives "2",
// 4.5 gives "4.5" and a third gives "0.333333".
std::string number_text(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

constexpr int kPerRow = 10;
constexpr double kGap = 128; // wider than the biggest piece
// A level asks for at most this many stones; its gate and counter read them.
constexpr int kStones = 6;

// One object of the kind: a rectangle of its sprite's size times the layout's scale, or a point
// when it has nothing to size.
json object_of(const eng::KindDef& def, const plat::Manifest& assets, int index, const Layout& l) {
    // Ids start at 1 while the index starts at 0. Index 12 falls in column 2 of row 1, so before
    // the shift x is 64 + 2 * 128 = 320 and y is 64 + 128 = 192.
    json o = {{"id", index + 1},
              {"type", def.name},
              {"x", kGap / 2 + (index % kPerRow) * kGap + l.shift},
              {"y", kGap / 2 + (index / kPerRow) * kGap + l.shift}};
    // The mask stands in for a missing sprite; with neither name, or a negative lookup, the object
    // becomes a point.
    const std::string& sprite = def.sprite.empty() ? def.mask : def.sprite;
    const int s = sprite.empty() ? -1 : assets.sprite(sprite);
    if (s < 0) {
        o["point"] = true;
        return o;
    }
    const plat::SpriteInfo& info = assets.sprites()[static_cast<std::size_t>(s)];
    o["width"] = info.width * l.scale;
    o["height"] = info.height * l.scale;
    return o;
}

std::string level_map(const std::vector<const eng::KindDef*>& kinds, const plat::Manifest& assets, const Layout& l) {
    json objects = json::array();
    // The size is read before the push, so it is the index of the next free cell.
    for (const eng::KindDef* def : kinds) objects.push_back(object_of(*def, assets, static_cast<int>(objects.size()), l));
    const eng::KindDef* stone = nullptr;
    for (const eng::KindDef* def : kinds)
        if (def->name == "obj_collectable") stone = def;
    // Counts from 1 because the loop over the kinds has already placed one stone. Without that
    // kind in the list, nothing is added.
    for (int i = 1; stone && i < kStones; ++i) objects.push_back(object_of(*stone, assets, static_cast<int>(objects.size()), l));
    // Leaves at least one empty row above the floor before any shift: 25 objects fill rows 0 to 2,
    // and 25 / 10 + 2 gives 4 rows, a height of 512.
    const int rows = static_cast<int>(objects.size()) / kPerRow + 2;
    // Walled in on three sides, as a level is.
    const double w = (kPerRow + 1) * kGap, h = rows * kGap;
    for (const auto& [x, y, ww, hh] : {std::array<double, 4>{0, 0, 16, h}, std::array<double, 4>{w - 16, 0, 16, h},
                                       std::array<double, 4>{0, h - 16, w, 16}})
        objects.push_back({{"id", objects.size() + 1}, {"type", "obj_ground_collision"}, {"x", x}, {"y", y},
                           {"width", ww}, {"height", hh}});
    // Map width and height are in tiles, object positions in pixels: 11 * 128 = 1408 pixels makes
    // 88 tiles. The gap is a multiple of 16, so the division is exact.
    const json map = {{"type", "map"},
                      {"orientation", "orthogonal"},
                      {"infinite", false},
                      {"width", static_cast<int>(w / 16)},
                      {"height", static_cast<int>(h / 16)},
                      {"tilewidth", 16},
                      {"tileheight", 16},
                      {"layers", json::array({{{"name", "pieces"}, {"type", "objectgroup"}, {"objects", objects}}})}};
    return map.dump(1);
}

} // namespace

void FieldList::field(std::string_view name, double& v) { fields.push_back({std::string(name), "float", number_text(v)}); }
void FieldList::field(std::string_view name, int& v) { fields.push_back({std::string(name), "int", std::to_string(v)}); }
void FieldList::field(std::string_view name, bool& v) { fields.push_back({std::string(name), "bool", v ? "true" : "false"}); }
void FieldList::field(std::string_view name, std::string& v) { fields.push_back({std::string(name), "string", v}); }

// Returns pointers to definitions, not copies, so those definitions must outlive the list.
std::vector<const eng::KindDef*> placeable_kinds(const eng::KindRegistry& kinds) {
    std::vector<const eng::KindDef*> out;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        const eng::KindDef& def = kinds.def(static_cast<eng::KindId>(i));
        if (def.has(traits::kPlaceable)) out.push_back(&def);
    }
    return out;
}

std::map<std::string, std::vector<MadeField>> make_placeable_pieces(const plat::Manifest& assets, const Layout& layout) {
    // This registry only serves to write the map; the instances are matched further down against
    // the game's own registry.
    eng::KindRegistry kinds;
    register_all_kinds(kinds);
    // Declared before the game, so it is destroyed after it; the map and the save folder both lie
    // inside.
    const plat::ScratchDir dir("morbrindle-pieces-");
    const std::filesystem::path map_file = dir.path() / "pieces.tmj";
    // The temporary stream closes at the end of this statement, so the map is complete before the
    // game is built.
    std::ofstream(map_file) << level_map(placeable_kinds(kinds), assets, layout);

    Options o;
    o.headless = true;
    o.room = "level_" + std::to_string(layout.level);
    o.map_file = map_file.string();
    o.save_dir = (dir.path() / "save").string();
    o.seed = layout.seed;
    std::unique_ptr<Game> game;
    try {
        game = std::make_unique<Game>(o, assets, [](const plat::Manifest& m, plat::EventLog& ev) {
            return std::unique_ptr<plat::Backend>(plat::make_headless_backend(m, ev, {}));
        });
    } catch (const StartError& e) {
        // StartError does not derive from std::exception, so it is turned into the type callers
        // are told to expect.
        throw std::runtime_error(e.message);
    }

    // Read the moment the level's room has been entered (a room changes as a frame ends):
    // every instance made, none moved yet.
    eng::World& w = game->world();
    // The room is tested before each frame, so no further frame runs once it is entered. After ten
    // frames without it, the next check throws.
    for (int frame = 0; frame < 10 && w.room().name != o.room; ++frame) game->frame();
    if (w.room().name != o.room) throw std::runtime_error("the level of every piece was never entered");
    std::map<std::string, std::vector<MadeField>> out;
    for (const eng::KindDef* def : placeable_kinds(game->kinds())) {
        FieldList list;
        for (eng::Instance* i : w.everything())
            if (i->kind() == def->id) {
                i->fields(list);
                break;
            }
        // A kind with no instance in the room still gets an entry, with an empty list.
        out[def->name] = std::move(list.fields);
    }
    return out;
}

} // namespace app
