// A map within every bound of its numbers may still make a room of millions of pieces: it is
// refused with its figures, before the pieces are made.
#include <gtest/gtest.h>

#include <string>

#include "rooms/map_budget.hpp"
#include "rooms/map_loader.hpp"
#include "rooms/map_test_kinds.hpp"

namespace {

// A room of width x height tiles, each painted with a tile that does not merge with the next.
std::string single_tiles(int width, int height) {
    std::string data;
    data.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 2);
    for (int i = 0; i < width * height; ++i) data += i ? ",1" : "1";
    const std::string w = std::to_string(width), h = std::to_string(height);
    return R"({"type": "map", "orientation": "orthogonal", "width": )" + w + R"(, "height": )" + h +
           R"(, "tilewidth": 16, "tileheight": 16, "tilesets": [{"firstgid": 1, "name": "pieces",
           "tiles": [{"id": 0, "class": "t_map_block", "properties": [{"name": "merge", "type": "bool",
           "value": false}]}]}], "layers": [{"name": "ground", "type": "tilelayer", "width": )" + w +
           R"(, "height": )" + h + R"(, "data": [)" + data + "]}]}";
}

TEST(MapBudget, ARoomOfMillionsOfPiecesIsRefusedWithItsFigures) {
    eng::KindRegistry kinds;
    map_testing::register_kinds(kinds);
    const plat::Manifest assets = map_testing::manifest();
    try {
        rooms::parse_map(single_tiles(2048, 1024), "big.tmj", assets, kinds);
        ADD_FAILURE() << "a room of 2,097,152 pieces was built";
    } catch (const std::runtime_error& e) {
        const std::string msg = e.what();
        for (const char* part : {"big.tmj: ", "2,097,152 pieces", "MB of memory", "256 MB"})
            EXPECT_NE(msg.find(part), std::string::npos) << part << "\n" << msg;
    }
    // The same tiles merged make a single block; and a room of many pieces within the budget loads.
    std::string merged = single_tiles(2048, 1024);
    merged.replace(merged.find("false"), 5, "true");
    EXPECT_EQ(rooms::parse_map(merged, "big.tmj", assets, kinds).instances.size(), 1u);
    EXPECT_EQ(rooms::parse_map(single_tiles(300, 200), "fine.tmj", assets, kinds).instances.size(), 60000u);
}

TEST(MapBudget, TheEstimateCountsPiecesAndCells) {
    EXPECT_EQ(rooms::estimated_bytes({10, 100}), 10 * rooms::kBytesPerPiece + 100 * rooms::kBytesPerCell);
    EXPECT_NO_THROW(rooms::check_room_cost("m", {rooms::kMaxRoomBytes / rooms::kBytesPerPiece, 0}));
    EXPECT_THROW(rooms::check_room_cost("m", {rooms::kMaxRoomBytes / rooms::kBytesPerPiece + 1, 0}), std::runtime_error);
}

} // namespace
