// Far from the view, the pieces that act in every frame are carried on by the runtime alone.
// Nothing a level does may change for it: each level's replay, played with and without it,
// gives the same state of every instance all the way through.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/game_harness.hpp"

namespace {

namespace fs = std::filesystem;

const fs::path kReplays = fs::path(MORBRINDLE_TEST_FIXTURES).parent_path() / "replays";

class CoastingLevel : public ::testing::TestWithParam<int> {};

TEST_P(CoastingLevel, PlaysItsReplayExactlyAsWithoutCoasting) {
    const std::string room = "level_" + std::to_string(GetParam());
    std::ifstream in(kReplays / (room + ".txt"));
    ASSERT_TRUE(in) << "no replay for " << room;
    std::stringstream script;
    script << in.rdbuf();

    // Seed 2: the electro bars draw other speeds than the replays' usual seed.
    testing_support::GameHarness coasting({.room = room, .script = script.str(), .seed = 2});
    testing_support::GameHarness running({.room = room, .script = script.str(), .seed = 2, .coasting = false});
    std::vector<std::string> kinds;
    for (std::size_t k = 0; k < coasting.world().registry().size(); ++k)
        kinds.push_back(coasting.world().registry().def(static_cast<eng::KindId>(k)).name);

    // The game passes through its start-up room on the way in.
    for (int f = 0; f < 600 && coasting.world().room().name != room; ++f) {
        coasting.run(1);
        running.run(1);
    }
    ASSERT_EQ(coasting.world().room().name, room);
    bool coasted = false;
    for (long frame = 0; frame < 60 * 180 && coasting.world().room().name == room; frame += 30) {
        coasting.run(30);
        running.run(30);
        coasted = coasted || coasting.world().coasting_count() > 0;
        ASSERT_EQ(coasting.dump(kinds), running.dump(kinds)) << room << " parts ways by frame " << frame + 30;
    }
    // The levels tall enough to have pieces far from the view must have let some coast.
    if (coasting.world().room_height() > 1000) {
        EXPECT_TRUE(coasted) << room;
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, CoastingLevel, ::testing::Range(1, 21),
                         [](const ::testing::TestParamInfo<int>& i) { return "level_" + std::to_string(i.param); });

} // namespace
