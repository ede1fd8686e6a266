// Tiled maps read into rooms: where placed objects and painted tiles end up, what the map's
// own properties set, and how a broken map is refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/world.hpp"
#include "platform/scratch_dir.hpp"
#include "rooms/map_loader.hpp"
#include "rooms/map_test_kinds.hpp"
#include "support/null_services.hpp"
#include "support/run_game.hpp"

namespace {

const std::filesystem::path kMaps = std::filesystem::path(MORBRINDLE_TEST_FIXTURES) / "maps";

class MapLoader : public ::testing::Test {
protected:
    void SetUp() override { map_testing::register_kinds(kinds); }
    eng::RoomDef load(const std::string& name) { return rooms::load_map(kMaps / name, assets, kinds, name); }
    plat::Manifest assets = map_testing::manifest();
    eng::KindRegistry kinds;
};

const eng::PlacedInstance* find(const eng::RoomDef& room, const std::string& source_part) {
    for (const eng::PlacedInstance& p : room.instances)
        if (p.source.find(source_part) != std::string::npos) return &p;
    return nullptr;
}

// The map's own properties: size from the tile grid, frame rate, entry code, background layers.
TEST_F(MapLoader, MapPropertiesGiveTheRoomItsSizeRateAndBackgrounds) {
    eng::RoomDef r = load("objects.tmj");
    EXPECT_EQ(r.width, 12 * 16);
    EXPECT_EQ(r.height, 8 * 16);
    EXPECT_EQ(r.fps, 30);
    EXPECT_TRUE(r.entry_code); // "none": says outright there is none
    ASSERT_EQ(r.backgrounds.size(), 3u); // layer 1 stays, empty, so layer 2 keeps its number
    EXPECT_EQ(r.backgrounds[0].sprite, "t_map_sky");
    EXPECT_TRUE(r.backgrounds[0].htile);
    EXPECT_FALSE(r.backgrounds[0].vtile);
    EXPECT_TRUE(r.backgrounds[1].sprite.empty());
    EXPECT_EQ(r.backgrounds[2].sprite, "t_map_sky");
    EXPECT_FALSE(r.backgrounds[2].htile);
    EXPECT_TRUE(r.backgrounds[2].vtile);
    EXPECT_EQ(r.backgrounds[2].y, -8);

    eng::RoomDef plain = load("tiles.tmj");
    EXPECT_EQ(plain.fps, 60);
    EXPECT_FALSE(plain.entry_code); // the room keeps whatever entry code it has by default
    EXPECT_TRUE(plain.backgrounds.empty());
}

// A point puts the sprite's origin on the point; a sprite-less kind stands at its rectangle's
// top-left corner, unscaled.
TEST_F(MapLoader, PointsCarryTheOriginAndBareKindsTheCorner) {
    eng::RoomDef r = load("objects.tmj");
    const eng::PlacedInstance* p = find(r, "object 2 \"on the point\"");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->kind, "t_map_centered");
    EXPECT_EQ(p->x, 80);
    EXPECT_EQ(p->y, 80);
    EXPECT_EQ(p->xscale, 1);
    EXPECT_EQ(p->yscale, 1);
    const eng::PlacedInstance* bare = find(r, "object 6");
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->x, 40);
    EXPECT_EQ(bare->y, 100);
    EXPECT_EQ(bare->xscale, 1);
}

// The strongest check of the placing rule: in a running world, every rectangle a designer drew
// (or painted) is exactly the collision box of the instance it became, whatever the sprite's
// origin, mirroring or turn.
TEST_F(MapLoader, EveryDrawnRectangleIsTheCollisionBoxOfItsInstance) {
    struct Case {
        const char* map;
        const char* source;
        const char* kind;
        eng::Box box;
    };
    const std::vector<Case> cases = {
        {"objects.tmj", "object 1 \"long block\"", "t_map_block", {32, 48, 96, 64}},
        {"objects.tmj", "object 3 \"stretched\"", "t_map_centered", {0, 0, 32, 48}},
        // Tiled turns clockwise about the top-left corner: 16 x 32 turned a quarter lies leftwards.
        {"objects.tmj", "object 4 \"turned\"", "t_map_centered", {68, 20, 100, 36}},
        {"objects.tmj", "object 5 \"fast\"", "t_map_speedy", {16, 96, 32, 112}},
        // Painted: an L of blocks merges into a column and a row; the other kind's bar stays apart.
        {"tiles.tmj", "cells (0, 2) to (0, 5)", "t_map_block", {0, 32, 16, 96}},
        {"tiles.tmj", "cells (1, 5) to (5, 5)", "t_map_block", {16, 80, 96, 96}},
        {"tiles.tmj", "cells (3, 2) to (5, 2)", "t_map_centered", {48, 32, 96, 48}},
        // Tiles that do not merge stand one by one, mirrored ones in their own cell.
        {"tiles.tmj", "cell (8, 4)", "t_map_centered", {128, 64, 144, 80}},
        {"tiles.tmj", "cell (9, 4)", "t_map_centered", {144, 64, 160, 80}},
        // Tile objects hang from their bottom-left corner.
        {"tiles.tmj", "object 9", "t_map_block", {32, 48, 48, 64}},
        {"tiles.tmj", "object 10", "t_map_centered", {64, 80, 96, 96}},
    };
    testing_support::NullMachine machine;
    machine.assets = assets;
    for (const char* map : {"objects.tmj", "tiles.tmj"}) {
        eng::RoomDef room = load(map);
        eng::World w(machine.services(), {room}, kinds);
        w.start(0);
        for (const Case& c : cases) {
            if (std::string(c.map) != map) continue;
            SCOPED_TRACE(std::string(map) + " " + c.source);
            eng::Instance* found = nullptr;
            std::vector<eng::Instance*> all = w.everything();
            for (std::size_t i = 0; i < room.instances.size(); ++i)
                if (room.instances[i].source.find(c.source) != std::string::npos) found = all[i];
            ASSERT_NE(found, nullptr);
            EXPECT_EQ(found->kind_def().name, c.kind);
            eng::Box b = found->bbox();
            EXPECT_NEAR(b.left, c.box.left, 1e-9);
            EXPECT_NEAR(b.top, c.box.top, 1e-9);
            EXPECT_NEAR(b.right, c.box.right, 1e-9);
            EXPECT_NEAR(b.bottom, c.box.bottom, 1e-9);
        }
    }
}

TEST_F(MapLoader, MirroredAndTurnedPiecesKeepTheirLook) {
    eng::RoomDef tiles = load("tiles.tmj");
    EXPECT_EQ(find(tiles, "cell (8, 4)")->xscale, 1);
    EXPECT_EQ(find(tiles, "cell (9, 4)")->xscale, -1);
    EXPECT_EQ(find(tiles, "object 10")->xscale, -2);
    eng::RoomDef objects = load("objects.tmj");
    EXPECT_EQ(find(objects, "object 4")->angle, -90); // clockwise in the editor, counterclockwise here
    EXPECT_EQ(find(objects, "object 1")->angle, 0);
}

TEST_F(MapLoader, PaintedTilesBecomeFewRectanglesInMapOrder) {
    eng::RoomDef r = load("tiles.tmj");
    std::vector<std::string> kinds;
    for (const eng::PlacedInstance& p : r.instances) kinds.push_back(p.kind);
    // Two blocks of ground for seven painted cells, one bar, two single spikes, two tile objects.
    EXPECT_EQ(kinds, (std::vector<std::string>{"t_map_block", "t_map_block", "t_map_centered", "t_map_centered",
                                               "t_map_centered", "t_map_block", "t_map_centered"}));
}

TEST_F(MapLoader, ObjectPropertiesBecomeRoomCodeInTheirOrder) {
    eng::RoomDef r = load("objects.tmj");
    const eng::PlacedInstance* fast = find(r, "object 5 \"fast\"");
    ASSERT_NE(fast, nullptr);
    ASSERT_EQ(fast->properties.size(), 2u);
    EXPECT_EQ(fast->properties[0].first, "v_speed");
    EXPECT_EQ(fast->properties[0].second.type, eng::PropertyValue::Type::Number);
    EXPECT_DOUBLE_EQ(fast->properties[0].second.number, 0.4);
    EXPECT_EQ(fast->properties[1].first, "depth");

    // ... and the runtime applies them right after creation.
    testing_support::NullMachine machine;
    machine.assets = assets;
    eng::World w(machine.services(), {r}, kinds);
    w.start(0);
    auto* speedy = w.first<map_testing::TMapSpeedy>();
    ASSERT_NE(speedy, nullptr);
    EXPECT_DOUBLE_EQ(speedy->v_speed, 0.4);
    EXPECT_EQ(speedy->depth, -7);
}

TEST_F(MapLoader, MapsFromOlderTiledStillLoad) {
    eng::RoomDef r = load("old_style.tmj");
    EXPECT_EQ(r.fps, 50);
    ASSERT_EQ(r.instances.size(), 1u);
    EXPECT_EQ(r.instances[0].kind, "t_map_speedy");
    ASSERT_EQ(r.instances[0].properties.size(), 1u);
    EXPECT_EQ(r.instances[0].properties[0].second.number, 2);
}

TEST_F(MapLoader, TilesetFilesAndTemplatesBesideTheMapAreReadIntoIt) {
    struct Want {
        const char* kind;
        double x, y, xscale;
        std::vector<std::pair<std::string, double>> properties;
    };
    // A tile of the tileset file, a tile template where it was dropped and again mirrored, and a
    // rectangle template with a setting of its own changed, then resized.
    const std::vector<Want> want = {{"t_map_speedy", 16, 16, 1, {}},
                                    {"t_map_centered", 56, 56, 1, {}},
                                    {"t_map_centered", 88, 56, -1, {}},
                                    {"t_map_speedy", 96, 0, 2, {{"v_speed", 7}, {"depth", 5}}},
                                    {"t_map_speedy", 0, 128, 1, {{"v_speed", 3}, {"depth", 5}}}};
    const eng::RoomDef r = load("references.tmj");
    ASSERT_EQ(r.instances.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(i);
        const eng::PlacedInstance& p = r.instances[i];
        EXPECT_EQ(p.kind, want[i].kind);
        EXPECT_EQ(p.x, want[i].x);
        EXPECT_EQ(p.y, want[i].y);
        EXPECT_EQ(p.xscale, want[i].xscale);
        ASSERT_EQ(p.properties.size(), want[i].properties.size());
        for (std::size_t k = 0; k < p.properties.size(); ++k) {
            EXPECT_EQ(p.properties[k].first, want[i].properties[k].first);
            EXPECT_EQ(p.properties[k].second.number, want[i].properties[k].second);
        }
    }
    // A template's tileset that the map does not name yet is brought in after the others.
    const eng::RoomDef added = load("template_tileset_not_in_map.tmj");
    ASSERT_EQ(added.instances.size(), 3u);
    EXPECT_EQ(added.instances[0].kind, "t_map_centered");
    EXPECT_EQ(added.instances[0].x, 56);
    // Only a file's map can name other files: from text alone they are refused as before.
    EXPECT_THROW(rooms::parse_map(testing_support::read_text(kMaps / "references.tmj"), "text", assets, kinds), std::runtime_error);
}

// A tileset file is parsed once for every map that names it, but one changed since (the editor
// saved it) is read again: the next map gets the new tiles.
TEST_F(MapLoader, ATilesetFileChangedBetweenTwoMapsIsReadAgain) {
    namespace fs = std::filesystem;
    plat::ScratchDir dir("morbrindle-tileset-");
    for (const char* f : {"references.tmj", "shared_pieces.tsj"}) fs::copy_file(kMaps / f, dir.path() / f);
    fs::copy(kMaps / "templates", dir.path() / "templates");
    const auto first_kind = [&] { return rooms::load_map(dir.path() / "references.tmj", assets, kinds).instances.at(0).kind; };
    EXPECT_EQ(first_kind(), "t_map_speedy");
    EXPECT_EQ(first_kind(), "t_map_speedy");
    std::string text = testing_support::read_text(dir.path() / "shared_pieces.tsj");
    const std::string speedy = "\"t_map_speedy\"", centered = "\"t_map_centered\"";
    text.replace(text.find(speedy), speedy.size(), centered);
    text.replace(text.find(centered), centered.size(), speedy); // the two tiles swap their kinds
    {
        std::ofstream out(dir.path() / "shared_pieces.tsj", std::ios::trunc);
        out << text << "\n";
    }
    EXPECT_EQ(first_kind(), "t_map_centered");
}

TEST_F(MapLoader, BrokenMapsAreRefusedWithTheFileTheFaultAndWhatToDo) {
    struct Case {
        const char* file;
        std::vector<std::string> message_parts;
    };
    const std::vector<Case> cases = {
        {"broken_json.tmj", {"is not a readable map", "broken JSON"}},
        {"unknown_kind.tmj", {"object 7 \"the boks\"", "unknown kind \"t_map_blok\"", "did you mean t_map_block"}},
        {"no_class.tmj", {"object 3 (no name)", "has no class or type"}},
        {"unknown_property.tmj", {"object 4 \"fast\" property \"w_speed\"", "has no field w_speed", "did you mean v_speed?"}},
        {"property_of_wrong_type.tmj", {"object 5 \"fast\" property \"v_speed\"", "wants a number"}},
        {"object_reference.tmj", {"object 12 \"linked\" property \"v_speed\"", "object references"}},
        {"class_and_type_disagree.tmj", {"object 6 \"torn\"", "disagree"}},
        {"base64_layer.tmj", {"layer \"ground\"", "base64", "CSV"}},
        {"compressed_layer.tmj", {"layer \"ground\"", "zlib", "CSV"}},
        {"external_tileset.tmj", {"tileset \"pieces.tsx\"", "embed it"}},
        {"infinite.tmj", {"infinite"}},
        {"isometric.tmj", {"orientation isometric"}},
        {"unknown_map_property.tmj", {"map property \"fsp\"", "not understood"}},
        {"bad_fps.tmj", {"map property \"fps\"", "1 to 240"}},
        {"unknown_entry.tmj", {"map property \"entry\"", "no entry code named \"fade_out\""}},
        {"missing_background.tmj", {"map property \"bg1\"", "t_map_nowhere", "not in the asset manifest"}},
        {"settings_without_sprite.tmj", {"bg1", "names no sprite"}},
        {"tile_without_kind.tmj", {"layer \"ground\" cell (1, 0)", "tile 3 of tileset \"pieces\"", "names no kind"}},
        {"tile_in_no_tileset.tmj", {"cell (1, 0)", "tile 3 belongs to no tileset"}},
        {"bad_tile_kind.tmj", {"tileset \"pieces\" tile 0", "unknown kind \"t_map_blocc\""}},
        {"turned_tile.tmj", {"cell (0, 0)", "turned tile", "as an object with a rotation"}},
        {"polygon.tmj", {"object 8 \"spiky\"", "is a polygon"}},
        {"template.tmj", {"object 9", "template", "Detach"}},
        {"missing_template_tileset.tmj",
         {"object 5 template \"templates/nowhere_tileset.tj\"", "no_such_tileset.tsj", "cannot be read"}},
        {"xml_map.tmx", {"is a Tiled map in XML (.tmx)", "--export-map json"}},
        {"loose_tileset.tsj", {"is a Tiled tileset, not a map"}},
        {"flat_rectangle.tmj", {"object 10 \"flat\"", "without area"}},
        {"image_layer.tmj", {"layer \"sky\"", "image layers", "bg0"}},
        {"short_layer.tmj", {"layer \"ground\"", "holds 3 tiles", "4"}},
        {"no_layers.tmj", {"no layers"}},
        {"unsized_kind.tmj", {"object 11 \"big\"", "t_map_nowhere", "cannot be sized"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        try {
            load(c.file);
            ADD_FAILURE() << "loaded without complaint";
        } catch (const std::runtime_error& e) {
            const std::string msg = e.what();
            EXPECT_EQ(msg.rfind(std::string(c.file) + ": ", 0), 0u) << msg;
            for (const std::string& part : c.message_parts) EXPECT_NE(msg.find(part), std::string::npos) << msg;
        }
    }
}

// A misspelt field is matched with the kind's own fields; the built-in ones every kind takes
// are suggested only for a one-letter slip.
TEST_F(MapLoader, ASuggestedFieldIsOneTheKindHas) {
    auto refusal = [&](const char* kind, const char* field) {
        const std::string map = std::string(R"({"type": "map", "orientation": "orthogonal", "width": 4, "height": 2,
            "tilewidth": 16, "tileheight": 16, "layers": [{"name": "things", "type": "objectgroup", "objects": [
            {"id": 1, "name": "", "type": ")") + kind + R"(", "x": 0, "y": 0, "width": 16, "height": 16,
             "properties": [{"name": ")" + field + R"(", "type": "float", "value": 1}]}]}]})";
        try {
            rooms::parse_map(map, "typo.tmj", assets, kinds);
        } catch (const std::runtime_error& e) {
            return std::string(e.what());
        }
        return std::string("loaded");
    };
    EXPECT_NE(refusal("t_map_speedy", "e_speed").find("did you mean v_speed?"), std::string::npos);
    EXPECT_EQ(refusal("t_map_block", "e_speed").find("did you mean"), std::string::npos) << refusal("t_map_block", "e_speed");
    EXPECT_NE(refusal("t_map_block", "hspeeed").find("did you mean hspeed?"), std::string::npos);
}

TEST_F(MapLoader, AMissingFileIsNamed) {
    try {
        rooms::load_map(kMaps / "no_such_map.tmj", assets, kinds);
        ADD_FAILURE() << "loaded a file that is not there";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("no_such_map.tmj: cannot be read"), std::string::npos) << e.what();
    }
}

TEST(MapEntryCode, NamesTheKnownHooks) {
    EXPECT_TRUE(rooms::entry_code("fade_in"));
    EXPECT_FALSE(rooms::entry_code("fade_out"));
    EXPECT_FALSE(rooms::entry_code(""));
}

// Grids drawn as text: '#' a painted cell.
TEST(MergeCells, CoversEveryPaintedCellOnceWithFewRectangles) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        std::vector<rooms::CellRect> expected;
    };
    const std::vector<Case> cases = {
        {"empty", {"...", "..."}, {}},
        {"full", {"###", "###"}, {{0, 0, 3, 2}}},
        {"one cell", {"...", ".#."}, {{1, 1, 1, 1}}},
        // Merged by column runs, a block never starts under painted ground: its top is grass.
        {"row then a narrower row", {"####", "##.."}, {{0, 0, 2, 2}, {2, 0, 2, 1}}},
        {"column beside a floor", {"#...", "#...", "####"}, {{0, 0, 1, 3}, {1, 2, 3, 1}}},
        {"u shape", {"#..#", "#..#", "####"}, {{0, 0, 1, 3}, {1, 2, 2, 1}, {3, 0, 1, 3}}},
        {"checkers", {"#.", ".#"}, {{0, 0, 1, 1}, {1, 1, 1, 1}}},
        {"block with a hole", {"###", "#.#", "###"}, {{0, 0, 1, 3}, {1, 0, 1, 1}, {1, 2, 1, 1}, {2, 0, 1, 3}}},
        {"hillside", {"..##", ".###", "####"}, {{0, 2, 1, 1}, {1, 1, 1, 2}, {2, 0, 2, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int h = static_cast<int>(c.rows.size());
        const int w = static_cast<int>(c.rows[0].size());
        std::vector<bool> cells;
        for (const std::string& row : c.rows)
            for (char ch : row) cells.push_back(ch == '#');
        std::vector<rooms::CellRect> got = rooms::merge_cells(cells, w, h);
        EXPECT_EQ(got, c.expected);
        // Whatever the shapes, every painted cell is covered exactly once and nothing else is,
        // and nothing painted lies just above or below a rectangle.
        std::vector<int> cover(cells.size(), 0);
        for (const rooms::CellRect& r : got) {
            for (int x = r.col; x < r.col + r.cols; ++x) {
                if (r.row > 0) {
                    EXPECT_FALSE(cells[static_cast<std::size_t>((r.row - 1) * w + x)]) << "painted above";
                }
                if (r.row + r.rows < h) {
                    EXPECT_FALSE(cells[static_cast<std::size_t>((r.row + r.rows) * w + x)]) << "painted below";
                }
            }
            for (int y = r.row; y < r.row + r.rows; ++y)
                for (int x = r.col; x < r.col + r.cols; ++x) ++cover[static_cast<std::size_t>(y * w + x)];
        }
        for (std::size_t i = 0; i < cells.size(); ++i) EXPECT_EQ(cover[i], cells[i] ? 1 : 0) << "cell " << i;
    }
}

} // namespace
