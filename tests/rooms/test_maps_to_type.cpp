// tools/maps_to_type.py: moves kinds from "class" to "type" so the older map editor keeps
// them, changes nothing else in the file, and changes nothing at all the second time. The
// shipped maps are all in that form already.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "support/game_harness.hpp"
#include "support/run_game.hpp"

namespace {

namespace fs = std::filesystem;
using testing_support::read_text;
using testing_support::run_command;
using testing_support::shell_quoted;

const fs::path kTool = fs::path(MORBRINDLE_SOURCE_ROOMS) / ".." / ".." / "tools" / "maps_to_type.py";

void write(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

testing_support::RunResult convert(const fs::path& file, bool check = false) {
    return run_command("python3 " + shell_quoted(kTool.string()) + (check ? " --check " : " ") +
                       shell_quoted(file.string()) + " 2>&1");
}

TEST(MapsToType, MovesKindsAndNothingElse) {
    struct Case {
        const char* name;
        std::string before, after;
        int status = 0;
    };
    // Tiled's own layout: one-space indents, a member a line.
    const std::string head = "{\n \"layers\": [\n  {\n   \"type\": \"objectgroup\",\n   \"objects\": [\n";
    const std::string tail = "\n   ]\n  }\n ]\n}\n";
    const Case cases[] = {
        {"a class alone becomes a type in its place",
         head + "    {\n     \"id\": 1,\n     \"class\": \"obj_box\",\n     \"x\": 4\n    }" + tail,
         head + "    {\n     \"id\": 1,\n     \"type\": \"obj_box\",\n     \"x\": 4\n    }" + tail},
        {"a class beside the same type is dropped",
         head + "    {\n     \"class\": \"obj_box\",\n     \"type\": \"obj_box\"\n    }" + tail,
         head + "    {\n     \"type\": \"obj_box\"\n    }" + tail},
        {"an empty type gives way to the class",
         head + "    {\n     \"type\": \"\",\n     \"class\": \"obj_box\"\n    }" + tail,
         head + "    {\n     \"type\": \"obj_box\"\n    }" + tail},
        {"a tile's class moves too, in compact JSON",
         R"({"tilesets":[{"name":"p","tiles":[{"id":0,"class":"obj_ground_collision"}]}],"layers":[]})",
         R"({"tilesets":[{"name":"p","tiles":[{"id":0,"type":"obj_ground_collision"}]}],"layers":[]})"},
        // The map's and the layers' own class are nothing the older editor reads, and a
        // property's name or value that says "class" is no key at all.
        {"classes of maps and layers, and texts, stay",
         R"({"class":"c","layers":[{"class":"c","type":"objectgroup","objects":[{"type":"obj_box","properties":[{"name":"class","type":"string","value":"\"class\": 1"}]}]}]})",
         R"({"class":"c","layers":[{"class":"c","type":"objectgroup","objects":[{"type":"obj_box","properties":[{"name":"class","type":"string","value":"\"class\": 1"}]}]}]})"},
        {"a class and type that disagree are left for the designer",
         R"({"layers":[{"type":"objectgroup","objects":[{"class":"obj_box","type":"obj_spike"}]}]})",
         R"({"layers":[{"type":"objectgroup","objects":[{"class":"obj_box","type":"obj_spike"}]}]})", 1},
        {"broken JSON is refused untouched", R"({"layers":[{"objects":[{"class":)", R"({"layers":[{"objects":[{"class":)", 1},
    };
    testing_support::TempDir dir;
    const fs::path map = dir.path() / "map.tmj";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write(map, c.before);
        testing_support::RunResult r = convert(map);
        EXPECT_EQ(r.status, c.status) << r.out;
        EXPECT_EQ(read_text(map), c.after);
        // A second run finds nothing to do, which is what lets it run over any map at any time.
        if (c.status == 0) {
            r = convert(map, true);
            EXPECT_EQ(r.status, 0) << r.out;
            EXPECT_EQ(read_text(map), c.after);
        }
    }
}

TEST(MapsToType, CheckReportsAMapThatWouldChangeAndLeavesIt) {
    testing_support::TempDir dir;
    const fs::path map = dir.path() / "map.tmj";
    const std::string text = R"({"layers":[{"type":"objectgroup","objects":[{"class":"obj_box"}]}]})";
    write(map, text);
    testing_support::RunResult r = convert(map, true);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("map.tmj"), std::string::npos) << r.out;
    EXPECT_EQ(read_text(map), text);
}

// Every object and tile of a shipped map keeps its kind under "type", the key the older
// editor reads, so opening and saving a map there never loses a kind.
TEST(MapsToType, ShippedMapsKeepTheirKindsUnderType) {
    int maps = 0;
    for (const auto& e : fs::directory_iterator(MORBRINDLE_SOURCE_ROOMS)) {
        if (e.path().extension() != ".tmj") continue;
        ++maps;
        SCOPED_TRACE(e.path().filename().string());
        const nlohmann::json m = nlohmann::json::parse(read_text(e.path()));
        std::function<void(const nlohmann::json&)> layers = [&](const nlohmann::json& list) {
            for (const nlohmann::json& l : list) {
                for (const nlohmann::json& o : l.value("objects", nlohmann::json::array()))
                    EXPECT_FALSE(o.contains("class")) << "object " << o.value("id", 0);
                if (l.contains("layers")) layers(l["layers"]);
            }
        };
        layers(m["layers"]);
        for (const nlohmann::json& ts : m.value("tilesets", nlohmann::json::array()))
            for (const nlohmann::json& t : ts.value("tiles", nlohmann::json::array()))
                EXPECT_FALSE(t.contains("class")) << "tile " << t.value("id", 0);
    }
    EXPECT_GT(maps, 0);
}

} // namespace
