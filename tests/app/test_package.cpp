// The Debian package, as a machine would receive it: built by cpack from this build, unpacked
// into a fresh folder, the unpacked game started headless, and its metadata and manual checked.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

#include "support/game_harness.hpp"
#include "support/run_game.hpp"

namespace fs = std::filesystem;

namespace {

using testing_support::run_command;
std::string quoted(const fs::path& p) { return testing_support::shell_quoted(p.string()); }
std::string read(const fs::path& p) { return testing_support::read_text(p); }

bool have(const char* tool) { return run_command(std::string("command -v ") + tool + " >/dev/null").status == 0; }

std::string trimmed(std::string s) {
    while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
    return s;
}

// Every file below `root`, relative to it.
std::set<std::string> files_below(const fs::path& root) {
    std::set<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (!e.is_directory()) out.insert(fs::relative(e.path(), root).string());
    return out;
}

TEST(Package, TheDebPackageInstallsAGameThatStartsWithItsManualAndMetadata) {
    for (const char* tool : {"dpkg-deb", "dpkg-shlibdeps", "appstreamcli"})
        if (!have(tool)) GTEST_SKIP() << tool << " is missing (scripts/install-deps --test installs it)";
    testing_support::TempDir tmp;
    const fs::path build = fs::path(MORBRINDLE_BUILD_ASSETS).parent_path();
    const fs::path log = tmp.path() / "cpack.log";
    ASSERT_EQ(run_command("cpack --config " + quoted(build / "CPackConfig.cmake") + " -B " + quoted(tmp.path() / "out") +
                          " >" + quoted(log) + " 2>&1").status, 0) << read(log);

    // Named as Debian names packages, with the game's own version.
    const std::string version = trimmed(testing_support::run_game({"--version"}, tmp.path()).out).substr(11);
    const std::string arch = trimmed(run_command("dpkg --print-architecture").out);
    const fs::path deb = tmp.path() / "out" / ("morbrindle_" + version + "_" + arch + ".deb");
    ASSERT_TRUE(fs::exists(deb)) << deb << " was not made:\n" << read(log);
    const std::string depends = run_command("dpkg-deb -f " + quoted(deb) + " Depends").out;
    for (const char* lib : {"libsdl2-2.0-0", "libsdl2-image-2.0-0", "libsdl2-mixer-2.0-0", "libsdl2-ttf-2.0-0", "libc6"})
        EXPECT_NE(depends.find(lib), std::string::npos) << "the package does not depend on " << lib << ": " << depends;

    const fs::path root = tmp.path() / "root";
    ASSERT_EQ(run_command("dpkg-deb -x " + quoted(deb) + " " + quoted(root)).status, 0);
    const fs::path usr = root / "usr";

    // The package holds what `cmake --install` installs, and nothing else.
    const fs::path prefix = tmp.path() / "prefix";
    ASSERT_EQ(run_command("cmake --install " + quoted(build) + " --prefix " + quoted(prefix) + " >/dev/null").status, 0);
    EXPECT_EQ(files_below(usr), files_below(prefix));

    // The unpacked game, started from elsewhere with nothing pointing at its assets.
    fs::create_directories(tmp.path() / "elsewhere");
    const fs::path err = tmp.path() / "stderr.txt";
    const auto game = run_command("cd " + quoted(tmp.path() / "elsewhere") + " && env -u MORBRINDLE_ASSETS " +
                                  quoted(usr / "bin" / "morbrindle") + " --headless --frames 3 --save-dir " +
                                  quoted(tmp.path() / "save") + " 2>" + quoted(err));
    ASSERT_EQ(game.status, 0) << read(err);
    const nlohmann::json state = nlohmann::json::parse(game.out, nullptr, false);
    ASSERT_FALSE(state.is_discarded()) << game.out.substr(0, 200);
    EXPECT_EQ(state["room"], "rm_choose_lang");

    // The metadata software centres read.
    const fs::path metainfo = usr / "share" / "metainfo" / "org.morbrindle.morbrindle.metainfo.xml";
    ASSERT_TRUE(fs::exists(metainfo));
    const auto valid = run_command("appstreamcli validate --no-net " + quoted(metainfo) + " 2>&1");
    EXPECT_EQ(valid.status, 0) << valid.out;
    EXPECT_NE(read(metainfo).find("<release version=\"" + version + "\""), std::string::npos);

    // The manual page lists every option --help lists, and troff reads it without a warning.
    const fs::path man = usr / "share" / "man" / "man6" / "morbrindle.6";
    const std::string page = read(man);
    std::istringstream help(testing_support::run_game({"--help"}, tmp.path()).out);
    int options = 0;
    for (std::string line; std::getline(help, line);) {
        std::istringstream words(line);
        std::string option;
        if (!(words >> option) || option.rfind("--", 0) != 0) continue;
        ++options;
        std::string in_troff; // every '-' written as troff's minus sign
        for (char c : option) in_troff += c == '-' ? std::string("\\-") : std::string(1, c);
        EXPECT_NE(page.find("\n.B " + in_troff), std::string::npos) << option << " is not in the manual";
    }
    EXPECT_GT(options, 10);
    if (have("groff")) {
        const auto troff = run_command("groff -man -ww -z " + quoted(man) + " 2>&1");
        EXPECT_EQ(troff.out, "") << "groff: " << troff.out;
    }
}

} // namespace
