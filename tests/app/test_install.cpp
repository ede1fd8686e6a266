// An installed copy of the game: `cmake --install` into a fresh prefix, then the installed
// executable started from somewhere else, with no MORBRINDLE_ASSETS to help it, finds its data
// under the prefix's share/morbrindle.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <sys/wait.h>

#include "support/game_harness.hpp"

namespace fs = std::filesystem;

namespace {

std::string quoted(const fs::path& p) { return "'" + p.string() + "'"; }

struct Outcome {
    int status = -1;
    std::string out;
};

// Runs a shell command line, gathering what it prints on standard output.
Outcome run(const std::string& command) {
    Outcome r;
    FILE* p = popen(command.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    std::size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
    const int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

std::string read(const fs::path& p) {
    std::ifstream f(p);
    return {std::istreambuf_iterator<char>(f), {}};
}

TEST(Install, AnInstalledCopyStartedElsewhereFindsItsAssets) {
    testing_support::TempDir tmp;
    const fs::path build = fs::path(MORBRINDLE_BUILD_ASSETS).parent_path();
    const fs::path prefix = tmp.path() / "prefix", elsewhere = tmp.path() / "elsewhere", save = tmp.path() / "save";
    fs::create_directories(elsewhere);
    fs::create_directories(save);

    const fs::path log = tmp.path() / "install.log";
    const Outcome install = run("cmake --install " + quoted(build) + " --prefix " + quoted(prefix) + " >" + quoted(log) + " 2>&1");
    ASSERT_EQ(install.status, 0) << read(log);
    const fs::path exe = prefix / "bin" / "morbrindle";
    ASSERT_TRUE(fs::exists(exe));
    EXPECT_TRUE(fs::exists(prefix / "share" / "morbrindle" / "manifest.json"));
    EXPECT_TRUE(fs::exists(prefix / "share" / "morbrindle" / "rooms" / "level_1.tmj"));

    const fs::path err = tmp.path() / "stderr.txt";
    const std::string start = "cd " + quoted(elsewhere) + " && env -u MORBRINDLE_ASSETS " + quoted(exe) +
                              " --headless --frames 2 --save-dir " + quoted(save) + " 2>" + quoted(err);
    const Outcome game = run(start);
    ASSERT_EQ(game.status, 0) << read(err);
    const nlohmann::json j = nlohmann::json::parse(game.out, nullptr, false);
    ASSERT_FALSE(j.is_discarded()) << "not JSON: " << game.out.substr(0, 200);
    EXPECT_EQ(j["frame"], 2);
    EXPECT_EQ(j["room"], "rm_choose_lang");
    EXPECT_TRUE(fs::exists(save / "MBR_DATA.ini"));

    // It was the prefix's data it found: without it the game says so (unless a copy installed
    // system-wide answers instead, which proves nothing either way).
    fs::rename(prefix / "share" / "morbrindle", prefix / "share" / "moved");
    if (run(start).status != 0) {
        EXPECT_NE(read(err).find("cannot find the game's assets"), std::string::npos) << read(err);
    }
}

} // namespace
