// Values nested far deeper than any map needs, in the map or in a file it names, and values too
// big to quote: each is refused with a short message naming the file and where, never a crash.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "rooms/map_loader.hpp"
#include "rooms/map_test_kinds.hpp"
#include "platform/scratch_dir.hpp"

namespace {

// Deep enough to run any recursive walk off the stack.
constexpr int kDeep = 200000;

std::string deep_list() { return std::string(kDeep, '[') + std::string(kDeep, ']'); }

// A one-object map whose object carries `property` as its only property, and which takes its
// tileset from `tileset` and its object from `tmpl` when they are given.
std::string map_text(const std::string& property_value, bool with_files = false) {
    std::string tilesets = with_files ? R"([{"firstgid": 1, "source": "deep.tsj"}])" : "[]";
    std::string object = with_files ? R"({"id": 3, "template": "deep.tj", "x": 0, "y": 0})"
                                    : R"({"id": 3, "name": "o", "class": "t_map_speedy", "x": 0, "y": 0,
                                          "width": 16, "height": 16, "properties": [{"name": "v_speed",
                                          "type": "float", "value": )" + property_value + "}]}";
    return R"({"type": "map", "orientation": "orthogonal", "width": 4, "height": 2, "tilewidth": 16,
               "tileheight": 16, "tilesets": )" + tilesets + R"(, "layers": [{"name": "things",
               "type": "objectgroup", "objects": [)" + object + "]}]}";
}

std::string message_of(const std::function<void()>& load) {
    try {
        load();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    ADD_FAILURE() << "loaded without complaint";
    return {};
}

class MapNesting : public ::testing::Test {
protected:
    void SetUp() override { map_testing::register_kinds(kinds); }
    std::string parse(const std::string& text, const std::filesystem::path& dir = {}) {
        return message_of([&] { rooms::parse_map(text, "deep.tmj", assets, kinds, dir); });
    }
    plat::Manifest assets = map_testing::manifest();
    eng::KindRegistry kinds;
};

TEST_F(MapNesting, DeepValuesAreRefusedWithTheFileAndThePath) {
    const std::string msg = parse(map_text(deep_list()));
    EXPECT_EQ(msg.rfind("deep.tmj: layers[0].objects[0].properties[0].value", 0), 0u) << msg.substr(0, 300);
    EXPECT_NE(msg.find("deep inside each other"), std::string::npos);
    EXPECT_LT(msg.size(), 400u);

    // The whole map one list inside another, and a deep value in broken JSON.
    EXPECT_NE(parse(deep_list()).find("deep.tmj: [0][0][0]"), std::string::npos);
    std::string objects;
    for (int i = 0; i < kDeep; ++i) objects += "{\"a\": ";
    EXPECT_NE(parse(objects + "1" + std::string(kDeep, '}')).find("deep.tmj: a.a.a.a"), std::string::npos);
    EXPECT_NE(parse(std::string(kDeep, '[')).find("deep inside each other"), std::string::npos);
}

TEST_F(MapNesting, DeepTilesetsAndTemplatesAreRefusedWithTheirFile) {
    plat::ScratchDir dir("map_nesting");
    std::ofstream(dir.path() / "deep.tsj") << R"({"type": "tileset", "tiles": )" << deep_list() << "}";
    std::ofstream(dir.path() / "deep.tj") << R"({"object": )" << deep_list() << "}";
    std::string msg = parse(map_text("", true), dir.path());
    EXPECT_NE(msg.find("deep.tmj: tileset \"deep.tsj\": " + (dir.path() / "deep.tsj").string() + ": tiles[0][0]"),
              std::string::npos) << msg.substr(0, 300);

    std::ofstream(dir.path() / "deep.tsj") << R"({"type": "tileset", "tiles": []})";
    msg = parse(map_text("", true), dir.path());
    EXPECT_NE(msg.find("template \"deep.tj\": " + (dir.path() / "deep.tj").string() + ": object[0]"), std::string::npos)
        << msg.substr(0, 300);
}

// A value the loader refuses is quoted by a few characters of it, never whole.
TEST_F(MapNesting, RefusedValuesAreQuotedShortAndFlat) {
    struct Case {
        std::string value, quoted;
    };
    const std::vector<Case> cases = {
        {"[" + std::string(100000, '1') + "]", "number overflow"}, // the library's own message, cut
        {[] {
             std::string list = "[";
             for (int i = 0; i < 50000; ++i) list += "1, ";
             return list + "2]";
         }(), "a list of 50001 values"},
        {"{\"a\": " + std::string(5000, '[') + std::string(5000, ']') + "}", ""}, // too deep to quote at all
        {"{\"a\": [1]}", "an object"},
        {"\"" + std::string(100000, 'x') + "\"", "\"" + std::string(40, 'x') + "...\""},
        {"\"a \\u0000 b\"", "\"a \\u0000 b\""},
    };
    for (const Case& c : cases) {
        const std::string msg = parse(map_text(c.value));
        SCOPED_TRACE(msg.substr(0, 300));
        EXPECT_LT(msg.size(), 400u);
        EXPECT_NE(msg.find(c.quoted), std::string::npos);
    }
}

} // namespace
