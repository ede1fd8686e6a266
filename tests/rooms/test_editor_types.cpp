// The kinds the map editor lists (the build's objecttypes.xml): only those a designer places,
// each field's starting value the one the game gives a piece that the map sets nothing on, and
// a map with every one of those values written out (as the editor's export with resolved
// types writes them) plays as the map without them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/made_pieces.hpp"
#include "app/subsystems.hpp"
#include "engine/world.hpp"
#include "rooms/kind_traits.hpp"
#include "support/game_harness.hpp"
#include "support/run_game.hpp"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing_support::read_text;

const fs::path kRooms = MORBRINDLE_SOURCE_ROOMS;

struct TypeField {
    std::string type, value;
};
using Types = std::map<std::string, std::map<std::string, TypeField>>;

// The editor's list of kinds, as the build wrote it.
Types editor_types() {
    Types out;
    std::istringstream in(read_text(kRooms / "editor" / "objecttypes.xml"));
    const std::regex kind(R"re(<objecttype name="([^"]+)")re");
    const std::regex field(R"re(<property name="([^"]+)" type="([^"]+)" default="([^"]*)"/>)re");
    std::string line, current;
    std::smatch m;
    while (std::getline(in, line)) {
        if (std::regex_search(line, m, kind)) current = out.emplace(m[1], std::map<std::string, TypeField>{}).first->first;
        else if (std::regex_search(line, m, field)) out[current][m[1]] = {m[2], m[3]};
    }
    return out;
}

bool noted(const eng::KindDef& def, const std::string& field) {
    for (const auto& [name, how] : def.field_notes)
        if (name == field) return true;
    return false;
}

TEST(EditorTypes, EveryPlaceableKindStartsAsTheEditorSays) {
    const Types types = editor_types();
    testing_support::GameHarness h({.room = "level_2", .seed = 5});
    h.run(2);
    eng::World& w = h.world();
    std::vector<std::string> placeable;
    for (const eng::KindDef* def : app::placeable_kinds(w.registry())) {
        placeable.push_back(def->name);
        SCOPED_TRACE(def->name);
        auto listed = types.find(def->name);
        ASSERT_NE(listed, types.end()) << "the editor does not list it";
        // Made while the level runs, not at its start as the tool made it: the same values.
        eng::Instance* made = w.create(def->id, 240, 200);
        app::FieldList fields;
        made->fields(fields);
        EXPECT_EQ(fields.fields.size(), listed->second.size());
        for (const app::MadeField& f : fields.fields) {
            auto it = listed->second.find(f.name);
            ASSERT_NE(it, listed->second.end()) << f.name << " is not listed";
            if (noted(*def, f.name)) {
                // Left to the game: an empty text, which the map loader passes by.
                EXPECT_EQ(it->second.type, "string") << f.name;
                EXPECT_EQ(it->second.value, "") << f.name;
            } else {
                EXPECT_EQ(it->second.type, f.type) << f.name;
                EXPECT_EQ(it->second.value, f.value) << f.name;
            }
        }
        w.destroy(*made);
    }
    // And nothing else: no bullets, flashes, eyes or screens' kinds.
    EXPECT_EQ(types.size(), placeable.size());
    for (const char* kind : {"obj_ground_gun_bullet", "obj_box_eye_animation", "obj_collectable_destroy_animation",
                             "obj_turn_menu_camera_positive", "obj_display_manager"})
        EXPECT_FALSE(types.count(kind)) << kind;
}

// What the editor leaves empty is what the game draws or works out: the electro bars' speed
// differs from seed to seed, the water's nodes and depth with the pool's size.
TEST(EditorTypes, WhatIsLeftEmptyDiffersFromPieceToPiece) {
    const plat::Manifest assets = plat::Manifest::load(MORBRINDLE_BUILD_ASSETS);
    std::set<std::string> speeds, nodes;
    for (const app::Layout& l : {app::Layout{1, 1, 0, 1}, app::Layout{1, 2, 0, 2}, app::Layout{1, 3, 0, 3}}) {
        const auto made = app::make_placeable_pieces(assets, l);
        for (const app::MadeField& f : made.at("obj_electro_bar"))
            if (f.name == "e_speed") speeds.insert(f.value);
        for (const app::MadeField& f : made.at("obj_water"))
            if (f.name == "nodes") nodes.insert(f.value);
    }
    EXPECT_GT(speeds.size(), 1u);
    EXPECT_EQ(nodes.size(), 3u);
}

// Every object of `map` given each field its kind lists, at the listed value, unless it has
// its own: as the editor exports a map with its types resolved.
void write_out_types(json& layers, const Types& types) {
    for (json& layer : layers) {
        if (layer.contains("layers")) write_out_types(layer["layers"], types);
        if (!layer.contains("objects")) continue;
        for (json& o : layer["objects"]) {
            auto it = types.find(o.value("type", ""));
            if (it == types.end()) continue;
            json& props = o["properties"];
            if (!props.is_array()) props = json::array();
            for (const auto& [name, f] : it->second) {
                bool own = false;
                for (const json& p : props) own = own || p["name"] == name;
                if (own) continue;
                json value = f.value;
                if (f.type == "int") value = std::stoi(f.value);
                else if (f.type == "float") value = std::stod(f.value);
                else if (f.type == "bool") value = f.value == "true";
                props.push_back({{"name", name}, {"type", f.type}, {"value", value}});
            }
        }
    }
}

// Where every piece of the room is, a frame at a time, until the level ends.
std::string played(const std::string& room, const std::string& map_file) {
    std::ifstream in(fs::path(MORBRINDLE_TEST_FIXTURES).parent_path() / "replays" / (room + ".txt"));
    std::stringstream script;
    script << in.rdbuf();
    testing_support::GameHarness h({.room = room, .map_file = map_file, .script = script.str(), .seed = 3});
    std::ostringstream out;
    out.precision(17);
    for (long frame = 0; frame < 60 * 180 && h.world().room().name != "rm_level_transition"; ++frame) {
        h.run(1);
        if (frame % 30 == 0)
            for (eng::Instance* i : h.world().everything()) out << i->kind_def().name << " " << i->x << "," << i->y << ";";
        out << "\n";
    }
    out << h.world().room().name;
    return out.str();
}

TEST(EditorTypes, AMapWithEveryStartingValueWrittenOutPlaysTheSame) {
    const Types types = editor_types();
    testing_support::TempDir dir;
    fs::copy_file(kRooms / "pieces.tsj", dir.path() / "pieces.tsj");
    fs::copy(kRooms / "templates", dir.path() / "templates", fs::copy_options::recursive);
    // The electro bars, a crusher, a small blade, a sender and water all in one level.
    for (const char* room : {"level_2", "level_13"}) {
        SCOPED_TRACE(room);
        json map = json::parse(read_text(kRooms / (std::string(room) + ".tmj")));
        write_out_types(map["layers"], types);
        const fs::path resolved = dir.path() / (std::string(room) + ".tmj");
        std::ofstream(resolved) << map.dump(1);
        const std::string want = played(room, (kRooms / (std::string(room) + ".tmj")).string());
        EXPECT_TRUE(want.ends_with("rm_level_transition"));
        EXPECT_EQ(played(room, resolved.string()), want);
    }
}

} // namespace
