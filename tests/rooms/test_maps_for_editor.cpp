// tools/maps_for_editor.py: a level map made ready for the map editor (pieces as tile objects of
// the shared tileset, inner ground, the backdrop as image layers) builds exactly the room it
// built before, and the shipped levels are all in that form.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

#include "engine/kind.hpp"
#include "engine/world.hpp"
#include "app/subsystems.hpp"
#include "rooms/kind_traits.hpp"
#include "rooms/room_order.hpp"
#include "support/game_harness.hpp"
#include "support/run_game.hpp"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing_support::read_text;
using testing_support::shell_quoted;

const fs::path kRooms = MORBRINDLE_SOURCE_ROOMS;

// Runs the tool over `maps` with `rooms` as the folder of the shared tileset; what it printed.
testing_support::RunResult make_ready(const fs::path& rooms, const std::vector<fs::path>& maps) {
    std::string cmd = "python3 " + shell_quoted((kRooms / ".." / ".." / "tools" / "maps_for_editor.py").string()) +
                      " --rooms " + shell_quoted(rooms.string()) + " --pieces " +
                      shell_quoted((kRooms / "editor" / "pieces.json").string());
    for (const fs::path& m : maps) cmd += " " + shell_quoted(m.string());
    return testing_support::run_command(cmd + " 2>&1");
}

// The room's instances as the game has made them, a frame after it starts.
std::string made(const fs::path& map) {
    testing_support::GameHarness h({.map_file = map.string()});
    h.run(1);
    std::ostringstream s;
    for (eng::Instance* i : h.world().everything())
        s << i->kind_def().name << " " << i->x << "," << i->y << " " << i->image_xscale << "," << i->image_yscale << " "
          << i->image_angle << "\n";
    return s.str();
}

class MapsForEditor : public testing::Test {
protected:
    testing_support::TempDir dir;
};

TEST_F(MapsForEditor, ALevelMadeReadyBuildsTheSameRoom) {
    const fs::path plain = fs::path(MORBRINDLE_TEST_FIXTURES) / "maps" / "plain_level.tmj";
    const fs::path map = dir.path() / "level.tmj";
    fs::copy_file(plain, map);
    const testing_support::RunResult r = make_ready(dir.path(), {map});
    ASSERT_EQ(r.status, 0) << r.out;
    // Everything placed, at the same place and with the same settings, and nothing more; each
    // piece as big as it is once made (a stone makes itself half its sprite's size, and its tile
    // shows it so).
    EXPECT_EQ(made(map), made(plain));

    const json m = json::parse(read_text(map));
    const json tileset = json::parse(read_text(dir.path() / "pieces.tsj"));
    std::set<std::string> tiles;
    for (const json& t : tileset["tiles"]) {
        tiles.insert(t["type"].get<std::string>());
        EXPECT_TRUE(fs::exists(kRooms / t["image"].get<std::string>())) << t["image"];
    }
    for (const char* kind : {"obj_box", "obj_collectable", "obj_exit_gate", "obj_level_completed", "obj_blade",
                             "obj_spike_animated", "obj_water", "obj_tip_level_2_tip_1"})
        EXPECT_TRUE(tiles.count(kind)) << kind << " has no picture to place";
    // The pieces the game draws are tiles now; what it does not draw stays a point.
    for (const json& layer : m["layers"])
        for (const json& o : layer.value("objects", json::array())) {
            const std::string kind = o["type"];
            const bool drawn = kind != "obj_cameras" && kind != "obj_parallax_scrolling" && kind != "obj_virtual_buttons" &&
                               kind != "obj_collectables_HUD";
            EXPECT_EQ(o.contains("gid"), drawn) << kind;
        }
    // Grass only on top: the top row of the floor keeps its tile, the rows under it take the inner one.
    const json& terrain = m["layers"][1];
    ASSERT_EQ(terrain["name"], "terrain");
    const json& data = terrain["data"];
    const int w = terrain["width"];
    EXPECT_EQ(data[13 * w], 1);
    EXPECT_NE(data[14 * w], 1);
    EXPECT_EQ(data[14 * w], data[17 * w]);
    // The backdrop below everything: the background colour the map's size, then its three sprites.
    ASSERT_EQ(m["layers"][0]["type"], "group");
    ASSERT_EQ(m["layers"][0]["layers"].size(), 4u);
    EXPECT_EQ(m["layers"][0]["layers"][0]["image"], "editor/colours/1c1a2b_480x288.png");
    // Its picture is there, though no build has seen a map of this size beside the tileset.
    EXPECT_TRUE(fs::exists(dir.path() / "editor" / "colours" / "1c1a2b_480x288.png"));
    EXPECT_EQ(m["layers"][0]["layers"][1]["image"], "editor/sprites/sp_bg_level_sky.png");

    // Once ready, the tool leaves it be.
    const std::string once = read_text(map);
    EXPECT_EQ(make_ready(dir.path(), {map}).out, "");
    EXPECT_EQ(read_text(map), once);
}

// So a level edited in the editor shows its pieces, and the templates name the right tiles.
TEST_F(MapsForEditor, TheShippedLevelsAndTheStarterAreReady) {
    std::vector<fs::path> maps;
    fs::copy_file(kRooms / "pieces.tsj", dir.path() / "pieces.tsj");
    fs::create_directories(dir.path() / "templates");
    for (const auto& e : fs::directory_iterator(kRooms))
        if (e.path().extension() == ".tmj" && e.path().filename().string().rfind("level_", 0) == 0) {
            maps.push_back(dir.path() / e.path().filename());
            fs::copy_file(e.path(), maps.back());
        }
    maps.push_back(dir.path() / "templates" / "level.tmj");
    fs::copy_file(kRooms / "templates" / "level.tmj", maps.back());
    ASSERT_GT(maps.size(), 1u);
    const testing_support::RunResult r = make_ready(dir.path(), maps);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "") << "after a build, run tools/maps_for_editor.py assets/rooms/level_*.tmj to make them ready";
}

// Copied out of templates/ into the folder of the levels, the starter finds the tileset there.
TEST_F(MapsForEditor, ACopiedStarterIsPointedAtTheTilesetBesideIt) {
    fs::copy_file(kRooms / "pieces.tsj", dir.path() / "pieces.tsj");
    const fs::path map = dir.path() / "mine.tmj";
    fs::copy_file(kRooms / "templates" / "level.tmj", map);
    ASSERT_EQ(make_ready(dir.path(), {map}).status, 0);
    int shared = 0;
    const json m = json::parse(read_text(map));
    for (const json& t : m["tilesets"])
        if (t.contains("source")) {
            EXPECT_EQ(t["source"], "pieces.tsj");
            ++shared;
        }
    EXPECT_EQ(shared, 1);
    EXPECT_EQ(made(map), made(kRooms / "templates" / "level.tmj"));
}

// Every tile of the shared tileset is a kind a designer places, and shows its kind's sprite at
// the sprite's size, unless the sprite would mislead: water shows its body, the gate and the
// exit their art repeated at the size the levels give them, each turn marker an arrow of its
// own. (What the editor lists of each kind: test_editor_types.cpp.)
TEST(EditorPieces, TheSharedTilesetShowsEachPieceAsTheGameDoes) {
    eng::KindRegistry kinds;
    app::register_all_kinds(kinds);
    const plat::Manifest assets = plat::Manifest::load(MORBRINDLE_BUILD_ASSETS);
    const json tileset = json::parse(read_text(kRooms / "pieces.tsj"));
    struct Own {
        int w, h;
    };
    const std::map<std::string, Own> own = {{"obj_water", {16, 16}}, {"obj_exit_gate", {32, 16}}, {"obj_level_completed", {32, 32}}};
    std::set<std::string> marker_pictures;
    int markers = 0;
    for (const json& t : tileset["tiles"]) {
        const std::string kind = t["type"];
        SCOPED_TRACE(kind);
        const eng::KindId id = kinds.find(kind);
        ASSERT_NE(id, eng::kNoKind);
        const eng::KindDef& def = kinds.def(id);
        EXPECT_TRUE(def.has(traits::kPlaceable));
        const fs::path image = kRooms / t["image"].get<std::string>();
        EXPECT_TRUE(fs::exists(image));
        if (def.parent_name == "par_turn_marker") {
            ++markers;
            marker_pictures.insert(read_text(image));
            EXPECT_EQ(t["image"], "editor/pieces/" + kind + ".png");
            continue;
        }
        const int s = assets.sprite(def.sprite);
        ASSERT_GE(s, 0);
        const plat::SpriteInfo& sprite = assets.sprites()[static_cast<std::size_t>(s)];
        if (auto it = own.find(kind); it != own.end()) {
            EXPECT_EQ(t["image"], "editor/pieces/" + kind + ".png");
            EXPECT_EQ(t["imagewidth"], it->second.w);
            EXPECT_EQ(t["imageheight"], it->second.h);
        } else {
            EXPECT_EQ(t["image"], "editor/sprites/" + def.sprite + ".png");
            EXPECT_EQ(t["imagewidth"], sprite.width);
            EXPECT_EQ(t["imageheight"], sprite.height);
        }
    }
    // Eight families, two ways each, every picture different.
    EXPECT_EQ(markers, 16);
    EXPECT_EQ(marker_pictures.size(), 16u);
}

// The gate's picture is its sprite twice side by side, as the game draws a gate 32 wide.
TEST(EditorPieces, TheGateIsRepeatedNotStretched) {
    SDL_Surface* gate = IMG_Load((kRooms / "editor" / "pieces" / "obj_exit_gate.png").string().c_str());
    SDL_Surface* bars = IMG_Load((kRooms / "editor" / "sprites" / "sp_exit_gate.png").string().c_str());
    ASSERT_TRUE(gate && bars);
    SDL_Surface* a = SDL_ConvertSurfaceFormat(gate, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_Surface* b = SDL_ConvertSurfaceFormat(bars, SDL_PIXELFORMAT_RGBA32, 0);
    ASSERT_EQ(a->w, 2 * b->w);
    ASSERT_EQ(a->h, b->h);
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x) {
            const Uint32 got = static_cast<Uint32*>(a->pixels)[y * (a->pitch / 4) + x];
            const Uint32 want = static_cast<Uint32*>(b->pixels)[y * (b->pitch / 4) + x % b->w];
            ASSERT_EQ(got, want) << x << ", " << y;
        }
    for (SDL_Surface* s : {gate, bars, a, b}) SDL_FreeSurface(s);
}

// The starter level a designer copies holds all a level needs and can be finished by walking
// right: the three stones open the gate over the shaft with the exit.
TEST_F(MapsForEditor, TheStarterLevelCanBeFinished) {
    testing_support::GameHarness h({.map_file = (kRooms / "templates" / "level.tmj").string(), .script = "10 down right\n"});
    h.run(400);
    EXPECT_EQ(h.world().room().name, "rm_level_transition");
}

} // namespace
