// Plays every level's replay headless and checks that it reaches the exit: the completion
// screen comes up and the next level is open. A replay that no longer finishes its level
// means the level or the box's rules changed under it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "shell/settings.hpp"
#include "support/game_harness.hpp"

namespace {

namespace fs = std::filesystem;

const fs::path kReplays = fs::path(MORBRINDLE_TEST_FIXTURES).parent_path() / "replays";

std::vector<std::string> replay_names() {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(kReplays, ec))
        if (e.path().extension() == ".txt") names.push_back(e.path().stem().string());
    std::sort(names.begin(), names.end());
    if (names.empty()) names.push_back("none");
    return names;
}

class Replay : public ::testing::TestWithParam<std::string> {};

TEST_P(Replay, FinishesItsLevel) {
    const std::string name = GetParam();
    if (name == "none") GTEST_SKIP() << "no replays in " << kReplays;
    std::smatch m;
    ASSERT_TRUE(std::regex_match(name, m, std::regex("level_([0-9]+)"))) << "a replay is named level_N.txt";
    const int level = std::stoi(m[1]);
    std::ifstream in(kReplays / (name + ".txt"));
    std::stringstream text;
    text << in.rdbuf();

    testing_support::GameHarness h({.room = name, .script = text.str()});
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
    ASSERT_TRUE(reached_exit()) << name << " did not reach its exit in " << frames << " frames";
    EXPECT_EQ(h.events_of("room").front()["name"], "rm_start_up");
    for (const auto& e : h.events_of("room")) EXPECT_FALSE(e.value("restart", false)) << name << ": the box died";
    if (level < 20) {
        EXPECT_EQ(shell::read_setting(h.world(), "level", std::to_string(level + 1)), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, Replay, ::testing::ValuesIn(replay_names()),
                         [](const ::testing::TestParamInfo<std::string>& i) { return i.param; });

} // namespace
