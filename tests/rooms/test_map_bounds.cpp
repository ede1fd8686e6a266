// Numbers in a map that no room could hold: each is refused at load with the file, the object,
// the field and the range, before any sum is done on it.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "rooms/map_bounds.hpp"
#include "rooms/map_loader.hpp"
#include "rooms/map_test_kinds.hpp"
#include "support/game_harness.hpp"

namespace {

using json = nlohmann::json;

// A small map with a tileset, a painted layer and one object, each number of it to be spoiled.
json base_map() {
    // The grid is 4 x 2 cells of 16 pixels, so the room is 64 x 32. The two painted cells are the
    // left half of the lower row; their value 1 is firstgid 1 plus tile id 0. The cases address
    // layers by index, so the tile layer must stay first and the object layer second.
    return json::parse(R"({
        "type": "map", "orientation": "orthogonal", "infinite": false,
        "width": 4, "height": 2, "tilewidth": 16, "tileheight": 16,
        "tilesets": [{"firstgid": 1, "name": "pieces", "tilewidth": 16, "tileheight": 16,
                      "tiles": [{"id": 0, "class": "t_map_block", "imagewidth": 16, "imageheight": 16}]}],
        "layers": [
            {"name": "ground", "type": "tilelayer", "width": 4, "height": 2, "x": 0, "y": 0,
             "offsetx": 0, "offsety": 0, "data": [0, 0, 0, 0, 1, 1, 0, 0]},
            {"name": "things", "type": "objectgroup", "offsetx": 0, "offsety": 0, "objects": [
                {"id": 7, "name": "exit", "class": "t_map_speedy", "x": 16, "y": 0, "width": 32, "height": 16,
                 "rotation": 0, "properties": [{"name": "v_speed", "type": "float", "value": 1}]}]}
        ]})");
}

// Wraps the object layer in `depth` groups, each moved by `offset`.
json nested(int depth, double offset) {
    json map = base_map();
    json layer = map["layers"][1];
    // Wraps from the inside out: g0 holds the object layer and the last group made is the
    // outermost. Offsets add up along the way, so 20 groups of 60000 carry the exit from x 16 to
    // 1200016, though one such offset alone is no fault.
    for (int i = 0; i < depth; ++i)
        layer = json{{"name", "g" + std::to_string(i)}, {"type", "group"}, {"offsetx", offset}, {"layers", {layer}}};
    map["layers"][1] = layer;
    return map;
}

// The map must be refused, and the message must hold every one of the parts, in whatever order.
struct Case {
    const char* name;
    json map;
    std::vector<std::string> message_parts;
};

// A pointer to a member that does not exist adds it instead of failing, so a misspelt one leaves
// the real number unspoiled.
json with(const char* pointer, json value) {
    json map = base_map();
    map[json::json_pointer(pointer)] = std::move(value);
    return map;
}

TEST(MapBounds, NumbersNoRoomCouldHoldAreRefusedWithTheirFieldAndRange) {
    eng::KindRegistry kinds;
    map_testing::register_kinds(kinds);
    const plat::Manifest assets = map_testing::manifest();
    const double big = 2147483648.0; // 2^31
    const std::vector<Case> cases = {
        {"a layer 2^31 tiles high", with("/layers/0/height", big),
         {"layer \"ground\"", "height 2147483648", "1 to 65536"}},
        {"an exit 2^32 pixels wide", with("/layers/1/objects/0/width", 4294967296.0),
         {"object 7 \"exit\"", "width 4294967296", "0 to 65536"}},
        {"a rotation of 1e308", with("/layers/1/objects/0/rotation", 1e308),
         {"object 7 \"exit\"", "rotation 1e+308", "-3600 to 3600"}},
        {"a tile height of 1e308", with("/tileheight", 1e308), {"map", "tileheight 1e+308", "1 to 1024"}},
        {"a room wider than the widest", with("/width", 60000), {"map", "width x tilewidth 960000", "65536"}},
        {"a layer of too many cells", [] {
             json m = with("/layers/0/width", 4096);
             m["layers"][0]["height"] = 4096;
             return m;
         }(), {"layer \"ground\"", "width x height 16777216", "4194304"}},
        {"an object far off the map", with("/layers/1/objects/0/x", -1e7), {"object 7 \"exit\"", "x -10000000"}},
        {"a layer offset of 1e9", with("/layers/0/offsetx", 1e9), {"layer \"ground\"", "offsetx 1000000000"}},
        {"a tile layer placed 2^31 tiles away", with("/layers/0/y", big), {"layer \"ground\"", "y 2147483648"}},
        {"a firstgid past the tile ids", with("/tilesets/0/firstgid", 1099511627776.0),
         {"tileset \"pieces\"", "firstgid 1099511627776"}},
        {"a tile image 1e9 wide", with("/tilesets/0/tiles/0/imagewidth", 1e9), {"tileset \"pieces\" tile 0", "imagewidth"}},
        {"a property number of 1e300", with("/layers/1/objects/0/properties/0/value", 1e300),
         {"object 7 \"exit\" property \"v_speed\"", "value 1e+300", "-1000 to 1000"}},
        {"offsets that add up past every room", nested(20, 60000), {"object 7 \"exit\"", "with its layers' offsets"}},
        {"groups nested deeper than any editor makes", nested(rooms::kMaxGroupDepth + 1, 0), {"groups deep"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            rooms::parse_map(c.map.dump(), "spoilt.tmj", assets, kinds);
            ADD_FAILURE() << "loaded without complaint";
        } catch (const std::runtime_error& e) {
            const std::string msg = e.what();
            EXPECT_EQ(msg.rfind("spoilt.tmj: ", 0), 0u) << msg;
            for (const std::string& part : c.message_parts) EXPECT_NE(msg.find(part), std::string::npos) << msg;
        }
    }
    // The untouched map, and the edges of each range, still load.
    EXPECT_NO_THROW(rooms::parse_map(base_map().dump(), "fine.tmj", assets, kinds));
    EXPECT_NO_THROW(rooms::parse_map(with("/layers/1/objects/0/rotation", -3600).dump(), "fine.tmj", assets, kinds));
    EXPECT_NO_THROW(rooms::parse_map(nested(32, 10).dump(), "fine.tmj", assets, kinds));
}

// Each property is held to the range of what it holds, not to one range for every number: a
// colour may be any 0xRRGGBB, and a speed or an opacity no more than makes sense.
TEST(MapBounds, APropertyIsHeldToTheRangeOfWhatItHolds) {
    eng::KindRegistry kinds;
    map_testing::register_kinds(kinds);
    const plat::Manifest assets = map_testing::manifest();
    struct Setting {
        const char* field;
        double value;
        const char* refused_with; // empty: within its range
    };
    const std::vector<Setting> settings = {
        {"color", 0x4C4C7F, ""},
        {"color", 0xFFFFFF, ""},
        {"color", 0x1000000, "0 to 16777215"},
        {"color", -1, "0 to 16777215"},
        {"water_alpha", 1.5, "0 to 1"},
        {"image_alpha", 0, ""},
        {"v_speed", -1000, ""},
        {"e_speed", 1001, "-1000 to 1000"},
        {"image_angle", 3601, "-3600 to 3600"},
        {"nodes", -1, "0 to 65536"},
        {"bullets_to_fire", 65536, ""},
        {"smoothness", 65, "0 to 64"},
        {"depth", -1e6, ""},
        {"depth", 1e7, "-1000000 to 1000000"},
    };
    for (const Setting& s : settings) {
        SCOPED_TRACE(std::string(s.field) + " " + std::to_string(s.value));
        const json map = with("/layers/1/objects/0/properties",
                              json::array({{{"name", s.field}, {"type", "float"}, {"value", s.value}}}));
        std::string msg;
        try {
            rooms::parse_map(map.dump(), "set.tmj", assets, kinds);
        } catch (const std::runtime_error& e) {
            msg = e.what();
        }
        // A field the test kind lacks is refused after its number was let through.
        const bool out_of_range = msg.find("is outside the range") != std::string::npos;
        EXPECT_EQ(out_of_range, *s.refused_with != 0) << msg;
        if (out_of_range) {
            EXPECT_NE(msg.find(s.refused_with), std::string::npos) << msg;
        }
    }
}

// And the game plays it: a pool of the designer's own colour is that colour.
TEST(MapBounds, AWaterOfItsOwnColourIsPlayed) {
    testing_support::TempDir dir;
    const json map = json::parse(R"({
        "type": "map", "orientation": "orthogonal", "infinite": false,
        "width": 30, "height": 17, "tilewidth": 16, "tileheight": 16,
        "layers": [{"name": "pieces", "type": "objectgroup", "objects": [
            {"id": 1, "name": "pool", "type": "obj_water", "x": 64, "y": 160, "width": 96, "height": 48,
             "properties": [{"name": "color", "type": "int", "value": 5000319}]}]}]})");
    std::ofstream(dir.path() / "pool.tmj") << map.dump();
    testing_support::GameHarness h({.map_file = (dir.path() / "pool.tmj").string()});
    h.run(1);
    const json d = h.dump({"obj_water"});
    ASSERT_EQ(d["instances"].size(), 1u);
    EXPECT_EQ(d["instances"][0]["fields"]["color"], 0x4C4C7F);
}

} // namespace
