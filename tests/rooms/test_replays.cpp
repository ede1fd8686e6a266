// Plays every level's replay headless and checks that it reaches the exit: the completion
// screen comes up and the next level is open. A replay that no longer finishes its level
// means the level or the box's rules changed under it.
//
// Every level must have its replay, so the cases come from the level numbers, not from the
// files that happen to be there: a lost replay fails. Each replay is played under several
// seeds, because the electro bars draw their speeds at random and a player gets whatever the
// game draws; a replay that waits for one seed's bars proves nothing about the level.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "shell/settings.hpp"
#include "support/game_harness.hpp"

namespace {

namespace fs = std::filesystem;

const fs::path kReplays = fs::path(MORBRINDLE_TEST_FIXTURES).parent_path() / "replays";

constexpr int kLevels = 20;
constexpr std::uint64_t kSeeds = 8;

struct Run {
    int level;
    std::uint64_t seed;
};

void PrintTo(const Run& r, std::ostream* os) { *os << "level " << r.level << ", seed " << r.seed; }

std::vector<Run> runs() {
    std::vector<Run> out;
    for (int level = 1; level <= kLevels; ++level)
        for (std::uint64_t seed = 1; seed <= kSeeds; ++seed) out.push_back({level, seed});
    return out;
}

class Replay : public ::testing::TestWithParam<Run> {};

TEST_P(Replay, FinishesItsLevelWithNoDeath) {
    const auto [level, seed] = GetParam();
    const std::string room = "level_" + std::to_string(level);
    const fs::path file = kReplays / (room + ".txt");
    std::ifstream in(file);
    ASSERT_TRUE(in) << "no replay for " << room << ": " << file;
    std::stringstream text;
    text << in.rdbuf();

    testing_support::GameHarness h({.room = room, .script = text.str(), .seed = seed});
    // A replay ends when its level does; 3 minutes of play is the most any level may take.
    long frames = 0;
    auto reached_exit = [&] {
        for (const auto& e : h.events_of("room"))
            if (e["name"] == "rm_level_transition") return true;
        return false;
    };
    while (frames < 60 * 180 && !reached_exit()) {
        h.run(1);
        ++frames;
    }
    ASSERT_TRUE(reached_exit()) << room << " with seed " << seed << " did not reach its exit in " << frames << " frames";
    EXPECT_EQ(h.events_of("room").front()["name"], "rm_start_up");
    for (const auto& e : h.events_of("room"))
        EXPECT_FALSE(e.value("restart", false)) << room << " with seed " << seed << ": the box died";
    if (level < kLevels) {
        EXPECT_EQ(shell::read_setting(h.world(), "level", std::to_string(level + 1)), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, Replay, ::testing::ValuesIn(runs()), [](const ::testing::TestParamInfo<Run>& i) {
    return "level_" + std::to_string(i.param.level) + "_seed_" + std::to_string(i.param.seed);
});

} // namespace
