// An installed copy of the game: `cmake --install` into a fresh prefix, then the installed
// executable started from somewhere else, with no MORBRINDLE_ASSETS to help it, finds its data
// under the prefix's share/games/morbrindle.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "support/game_harness.hpp"
#include "support/run_game.hpp"

namespace fs = std::filesystem;

namespace {

std::string quoted(const fs::path& p) { return testing_support::shell_quoted(p.string()); }

using Outcome = testing_support::RunResult;
using testing_support::run_command;

std::string read(const fs::path& p) { return testing_support::read_text(p); }

TEST(Install, AnInstalledCopyStartedElsewhereFindsItsAssets) {
    testing_support::TempDir tmp;
    const fs::path build = fs::path(MORBRINDLE_BUILD_ASSETS).parent_path();
    const fs::path prefix = tmp.path() / "prefix", elsewhere = tmp.path() / "elsewhere", save = tmp.path() / "save";
    fs::create_directories(elsewhere);
    fs::create_directories(save);

    const fs::path log = tmp.path() / "install.log";
    const Outcome install = run_command("cmake --install " + quoted(build) + " --prefix " + quoted(prefix) + " >" + quoted(log) + " 2>&1");
    ASSERT_EQ(install.status, 0) << read(log);
    const fs::path exe = prefix / "games" / "morbrindle";
    ASSERT_TRUE(fs::exists(exe));
    const fs::path data = prefix / "share" / "games" / "morbrindle";
    EXPECT_TRUE(fs::exists(data / "manifest.json"));
    EXPECT_TRUE(fs::exists(data / "rooms" / "level_1.tmj"));

    const fs::path err = tmp.path() / "stderr.txt";
    const std::string start = "cd " + quoted(elsewhere) + " && env -u MORBRINDLE_ASSETS " + quoted(exe) +
                              " --headless --frames 2 --save-dir " + quoted(save) + " 2>" + quoted(err);
    const Outcome game = run_command(start);
    ASSERT_EQ(game.status, 0) << read(err);
    const nlohmann::json j = nlohmann::json::parse(game.out, nullptr, false);
    ASSERT_FALSE(j.is_discarded()) << "not JSON: " << game.out.substr(0, 200);
    EXPECT_EQ(j["frame"], 2);
    EXPECT_EQ(j["room"], "rm_choose_lang");
    EXPECT_TRUE(fs::exists(save / "MBR_DATA.ini"));

    // It was the prefix's data it found: without it the game says so (unless a copy installed
    // system-wide answers instead, which proves nothing either way).
    fs::rename(data, prefix / "share" / "games" / "moved");
    if (run_command(start).status != 0) {
        EXPECT_NE(read(err).find("cannot find the game's assets"), std::string::npos) << read(err);
    }
}

} // namespace
