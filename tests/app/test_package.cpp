// The Debian package, as a machine would receive it: built by cpack from this build, unpacked
// into a fresh folder, its file tree held to what the game reads and Debian asks for, the
// unpacked game started headless in every room it carries, its metadata and manual checked, and
// the whole judged by lintian where lintian is installed.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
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

// Every file (or link) below `root`, relative to it.
std::set<std::string> files_below(const fs::path& root) {
    std::set<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (!e.is_directory()) out.insert(e.path().lexically_relative(root).string());
    return out;
}

// An ELF object or a file anyone may execute.
bool executable(const fs::path& p) {
    if (fs::is_symlink(p)) return false;
    if ((fs::status(p).permissions() & fs::perms::others_exec) != fs::perms::none) return true;
    return read(p).rfind("\x7f" "ELF", 0) == 0;
}

// The data files the manifests name, relative to the data folder.
std::set<std::string> named_by_manifests(const fs::path& data) {
    std::set<std::string> named;
    std::vector<fs::path> manifests{data / "manifest.json"};
    for (const auto& e : fs::directory_iterator(data / "manifest.d")) manifests.push_back(e.path());
    for (const fs::path& m : manifests) {
        named.insert(fs::relative(m, data).string());
        const nlohmann::json j = nlohmann::json::parse(read(m));
        for (const auto& [section, key] : {std::pair{"sprites", "image"}, {"fonts", "file"}, {"sounds", "file"}})
            if (j.contains(section))
                for (const auto& [name, entry] : j[section].items()) named.insert(entry[key].get<std::string>());
    }
    return named;
}

// Below /usr: the game itself, its data, and what the system reads about it. Every data file
// must be one the game opens: a manifest, a file a manifest names, a language's record and its
// catalogue, a room's map or the tileset the maps share, the window's icon. Returns the rooms
// whose maps the package carries.
std::set<std::string> check_tree(const fs::path& usr) {
    const std::string data_dir = "share/games/morbrindle/";
    const std::set<std::string> named = named_by_manifests(usr / data_dir);
    std::set<std::string> rooms, data;
    for (const std::string& f : files_below(usr)) {
        if (f == "games/morbrindle") continue;
        EXPECT_FALSE(executable(usr / f)) << f << " is an executable outside games/";
        if (f.starts_with(data_dir)) {
            const fs::path rel = f.substr(data_dir.size());
            data.insert(rel.string());
            const bool language = rel.extension() == ".json" &&
                                  (rel.parent_path() == "lang" ||
                                   (rel.parent_path() == "lang/texts" && fs::exists(usr / data_dir / "lang" / rel.filename())));
            if (rel.parent_path() == "rooms" && rel.extension() == ".tmj") rooms.insert(rel.stem().string());
            else
                EXPECT_TRUE(named.count(rel.string()) || rel == "rooms/pieces.tsj" || rel == "window_icon.png" || language)
                    << f << " is a file the game never opens";
            continue;
        }
        const bool known = f == "share/applications/morbrindle.desktop" ||
                           f == "share/metainfo/org.morbrindle.morbrindle.metainfo.xml" ||
                           f == "share/man/man6/morbrindle.6.gz" || f == "share/doc/morbrindle/copyright" ||
                           f == "share/doc/morbrindle/changelog.gz" ||
                           f == "share/icons/hicolor/scalable/apps/morbrindle.svg";
        EXPECT_TRUE(known || (f.starts_with("share/icons/hicolor/") && f.ends_with("/apps/morbrindle.png")))
            << f << " has no place in the package";
    }
    for (const std::string& f : named) EXPECT_TRUE(data.count(f)) << f << " is named by a manifest but not installed";
    EXPECT_TRUE(data.count("window_icon.png")) << "the window would have no icon";
    for (const char* size : {"64x64", "128x128", "256x256"}) {
        const fs::path icon = usr / "share" / "icons" / "hicolor" / size / "apps" / "morbrindle.png";
        const std::string wh = trimmed(run_command("identify -format %wx%h " + quoted(icon) + " 2>/dev/null").out);
        if (!wh.empty()) EXPECT_EQ(wh, size) << icon;
        else EXPECT_TRUE(fs::exists(icon)) << icon;
    }
    return rooms;
}

// Lintian's verdict: any error or warning fails, and so do the infos about a binary built or
// stripped short of Debian's rules, in a build as Debian would ship it (MORBRINDLE_HARDENED: not
// a debug or sanitizer build, and dpkg-buildflags at hand). The rest is listed.
void check_lintian(const fs::path& deb) {
    if (!have("lintian")) {
        std::cout << "lintian is missing (scripts/install-deps --test installs it): the package went unjudged\n";
        return;
    }
    const auto run = run_command("lintian --display-info --pedantic --fail-on none " + quoted(deb) + " 2>/dev/null");
    ASSERT_EQ(run.status, 0) << "lintian did not run:\n" << run.out;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) {
        const bool fault = line.starts_with("E: ") || line.starts_with("W: ");
        bool short_build = false;
        for (const char* tag : {"hardening-no-", "binary-has-unneeded-section", "unstripped-binary"})
            short_build = short_build || line.find(tag) != std::string::npos;
#ifndef MORBRINDLE_HARDENED
        short_build = false;
#endif
        EXPECT_FALSE(fault || short_build) << "lintian: " << line;
        if (!fault && !short_build) std::cout << "lintian: " << line << "\n";
    }
}

TEST(Package, TheDebPackageHoldsWhatTheGameReadsAndLintianAcceptsIt) {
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
    for (const char* pkg : {"libsdl2-2.0-0", "libsdl2-image-2.0-0", "libsdl2-mixer-2.0-0", "libsdl2-ttf-2.0-0", "libc6",
                            "fonts-dotgothic16", "fonts-terminus"})
        EXPECT_NE(depends.find(pkg), std::string::npos) << "the package does not depend on " << pkg << ": " << depends;
    // What it takes on disk, in KiB: the game, its pictures, Ogg music and maps (the fonts are
    // the font packages'). Held to a bound only in a build as Debian would ship it: a debug or
    // sanitizer build's executable alone is far larger.
    const std::string size = trimmed(run_command("dpkg-deb -f " + quoted(deb) + " Installed-Size").out);
    std::cout << "Installed-Size: " << size << " KiB\n";
#ifdef MORBRINDLE_HARDENED
    EXPECT_LE(std::stoi(size.empty() ? "0" : size), 6 * 1024) << "the package installs more than 6 MiB";
#endif

    const fs::path root = tmp.path() / "root";
    ASSERT_EQ(run_command("dpkg-deb -x " + quoted(deb) + " " + quoted(root)).status, 0);
    const fs::path usr = root / "usr";

    // The package holds what `cmake --install` installs, and nothing else.
    const fs::path prefix = tmp.path() / "prefix";
    ASSERT_EQ(run_command("cmake --install " + quoted(build) + " --prefix " + quoted(prefix) + " >/dev/null").status, 0);
    EXPECT_EQ(files_below(usr), files_below(prefix));
    const std::set<std::string> rooms = check_tree(usr);
    EXPECT_TRUE(rooms.count("rm_choose_lang") && rooms.count("level_20")) << rooms.size() << " rooms";

    // The unpacked game, started from elsewhere with nothing pointing at its assets, in each room
    // whose map it carries. Its fonts are links into the font packages it depends on, which sit
    // where this machine installed them.
    fs::create_directory_symlink("/usr/share/fonts", usr / "share" / "fonts");
    fs::create_directories(tmp.path() / "elsewhere");
    const fs::path err = tmp.path() / "stderr.txt";
    for (const std::string& room : rooms) {
        const auto game = run_command("cd " + quoted(tmp.path() / "elsewhere") + " && env -u MORBRINDLE_ASSETS " +
                                      quoted(usr / "games" / "morbrindle") + " --headless --frames 2 --room " + room +
                                      " --save-dir " + quoted(tmp.path() / "save") + " 2>" + quoted(err));
        ASSERT_EQ(game.status, 0) << room << ": " << read(err);
        const nlohmann::json state = nlohmann::json::parse(game.out, nullptr, false);
        ASSERT_FALSE(state.is_discarded()) << game.out.substr(0, 200);
        EXPECT_EQ(state["room"], room);
    }

    // The metadata software centres read.
    const fs::path metainfo = usr / "share" / "metainfo" / "org.morbrindle.morbrindle.metainfo.xml";
    ASSERT_TRUE(fs::exists(metainfo));
    const auto valid = run_command("appstreamcli validate --no-net " + quoted(metainfo) + " 2>&1");
    EXPECT_EQ(valid.status, 0) << valid.out;
    EXPECT_NE(read(metainfo).find("<release version=\"" + version + "\""), std::string::npos);

    // The manual page lists every option --help lists and every settings file, and troff reads
    // it without a warning.
    const fs::path man = usr / "share" / "man" / "man6" / "morbrindle.6.gz";
    const auto unzipped = run_command("gzip -dc " + quoted(man));
    ASSERT_EQ(unzipped.status, 0) << man;
    const std::string& page = unzipped.out;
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
    const std::string files = page.substr(page.find(".SH FILES"));
    for (const char* f : {"MBR_DATA.ini", "options.ini", "records.ini", "ghost_", "/usr/share/games/morbrindle"})
        EXPECT_NE(files.find(f), std::string::npos) << f << " is not among the manual's FILES";
    if (have("groff")) {
        const auto troff = run_command("gzip -dc " + quoted(man) + " | groff -man -ww -z 2>&1");
        EXPECT_EQ(troff.out, "") << "groff: " << troff.out;
    }

    check_lintian(deb);
}

} // namespace
