// --map from the command line: a good map plays in the room --room names (level_1 without
// one), a broken map stops the game before it starts, and the whole room can be pictured.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "platform/png_pixels.hpp"
#include "support/game_harness.hpp"
#include "support/run_game.hpp"

namespace {

const std::string kMaps = std::string(MORBRINDLE_TEST_FIXTURES) + "/maps/";

using Result = testing_support::RunResult;

// Every run here is headless and keeps its settings in the test's own folder.
Result run_game(std::vector<std::string> args, const std::filesystem::path& tmp) {
    args.insert(args.begin(), {"--headless", "--save-dir", tmp.string()});
    return testing_support::run_game(args, tmp);
}

TEST(MapCommandLine, AMapPlaysAsLevelOneOrAsTheNamedRoom) {
    testing_support::TempDir dir;
    struct Case {
        std::vector<std::string> room_args;
        const char* room;
    };
    for (const Case& c : {Case{{}, "level_1"}, Case{{"--room", "level_4"}, "level_4"}}) {
        std::vector<std::string> args = {"--frames", "3", "--map", kMaps + "culling_far_spike.tmj", "--dump", "obj_spike"};
        args.insert(args.end(), c.room_args.begin(), c.room_args.end());
        Result r = run_game(args, dir.path());
        ASSERT_EQ(r.status, 0) << r.err;
        nlohmann::json j = nlohmann::json::parse(r.out);
        EXPECT_EQ(j["room"], c.room);
        ASSERT_EQ(j["instances"].size(), 2u);
        EXPECT_EQ(j["instances"][0]["x"], 100);
        EXPECT_EQ(j["instances"][0]["y"], 200);
        EXPECT_EQ(j["instances"][1]["y"], 600);
    }
}

TEST(MapCommandLine, ABrokenMapStopsTheGameWithItsFault) {
    testing_support::TempDir dir;
    struct Case {
        std::string file;
        std::vector<std::string> message_parts;
    };
    const Case cases[] = {
        {kMaps + "unknown_kind.tmj", {"unknown_kind.tmj", "object 7 \"the boks\"", "unknown kind"}},
        {kMaps + "unknown_map_property.tmj", {"unknown_map_property.tmj", "map property \"fsp\""}},
    };
    for (const Case& c : cases) {
        Result r = run_game({"--frames", "3", "--map", c.file}, dir.path());
        EXPECT_EQ(r.status, 1) << c.file;
        EXPECT_TRUE(r.out.empty()) << r.out;
        for (const std::string& part : c.message_parts) EXPECT_NE(r.err.find(part), std::string::npos) << r.err;
    }
}

TEST(MapCommandLine, TheWholeRoomCanBePictured) {
    testing_support::TempDir dir;
    const std::string shot = (dir.path() / "room.png").string();
    Result r = run_game({"--frames", "3", "--room", "level_1", "--shot", shot, "--shot-room"}, dir.path());
    ASSERT_EQ(r.status, 0) << r.err;
    platform_fixture::Picture room(shot);
    ASSERT_TRUE(room.ok());
    EXPECT_EQ(room.width(), 480);
    EXPECT_GT(room.height(), 600); // the room, not the 270 of the view
    // Far below the view, at the pool's floor, the ground is drawn too: the picture is not
    // the room's bare backdrop there.
    const platform_fixture::Rgb floor = room.at(100, room.height() - 8);
    EXPECT_NE(floor, (platform_fixture::Rgb{0x1c, 0x1a, 0x2b})) << floor;
}

} // namespace
