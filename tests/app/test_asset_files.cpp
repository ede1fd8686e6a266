// The shipped files are checked before the game starts: a missing, cut or foreign file stops it
// with the file's name, instead of an invisible hero or a silent menu later.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "app/asset_files.hpp"
#include "support/game_harness.hpp"
#include "support/run_game.hpp"

namespace {

namespace fs = std::filesystem;

// A copy of the built assets made of links to the real files, so one can be spoilt cheaply.
void link_assets(const fs::path& from, const fs::path& to) {
    // Folders are created for real and only files are linked, so a case can remove or replace an
    // entry without touching the built assets.
    fs::create_directories(to);
    // The iterator gives a folder before its contents, so the target folder exists by the time its
    // files are linked.
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(from)) {
        const fs::path target = to / fs::relative(e.path(), from);
        if (e.is_directory()) fs::create_directories(target);
        else fs::create_symlink(e.path(), target);
    }
}

void write_bytes(const fs::path& p, const std::string& data) {
    // The link must go first: opening it for writing would follow it and overwrite the real asset.
    fs::remove(p);
    std::ofstream(p, std::ios::binary) << data;
}

// The first `n` bytes of the real file, as a copy cut short by a failed download.
void cut(const fs::path& p, std::size_t n) {
    std::ifstream in(fs::canonical(p), std::ios::binary);
    std::string data(n, '\0');
    in.read(data.data(), static_cast<std::streamsize>(n));
    // Writes only the bytes that were read, so a file shorter than n is not padded with zeros.
    write_bytes(p, data.substr(0, static_cast<std::size_t>(in.gcount())));
}

TEST(AssetFiles, EveryBrokenShippedFileIsNamed) {
    const plat::Manifest shipped = plat::Manifest::load(MORBRINDLE_BUILD_ASSETS);
    // The real assets must pass first, or a problem found below might not come from the spoiling.
    // The text after << is evaluated only on failure, when the list has a front.
    ASSERT_TRUE(app::check_asset_files(shipped).empty()) << app::check_asset_files(shipped).front();
    const std::string sprite = shipped.sprites().front().image;
    const std::string font = shipped.fonts().front().file;
    const std::string sound = shipped.sounds().front().file;
    // A sprite whose picture has another size than the first one's.
    std::string other_sprite = sprite;
    const plat::SpriteInfo& first = shipped.sprites().front();
    // Compares whole pictures, with the frames side by side: four frames 32 wide and two frames 64
    // wide both make 128, so they would not count as different. The last sprite that differs is
    // kept.
    for (const plat::SpriteInfo& s : shipped.sprites())
        if (s.width * s.frames != first.width * first.frames || s.height != first.height) other_sprite = s.image;

    struct Case {
        const char* name;
        std::string file;
        std::function<void(const fs::path&)> spoil;
        const char* says;
    };
    // The cut lengths decide which check fails. Twenty bytes of a PNG end after the width in its
    // first chunk, before the height. Forty bytes of a font keep the opening that marks it as
    // TrueType but end inside the table list. Thirty bytes of a WAV fall short of the usual
    // 44-byte header.
    const Case cases[] = {
        {"a deleted sprite", sprite, [](const fs::path& p) { fs::remove(p); }, "is missing"},
        {"a sprite cut in its header", sprite, [](const fs::path& p) { cut(p, 20); }, "is not a PNG image"},
        {"another sprite's picture", sprite,
         [&](const fs::path& p) {
             // The old link is removed because create_symlink fails on an existing path. The other
             // picture is looked for in the same folder, and canonical makes the new link point at
             // the real file.
             fs::remove(p);
             fs::create_symlink(fs::canonical(p.parent_path() / fs::path(other_sprite).filename()), p);
         },
         "needs"},
        {"a folder where a sprite should be", sprite, [](const fs::path& p) { fs::remove(p); fs::create_directory(p); },
         "is not a plain file"},
        {"a garbage font", font, [](const fs::path& p) { write_bytes(p, std::string(4096, 'x')); }, "not a TrueType"},
        {"a font cut after its first bytes", font, [](const fs::path& p) { cut(p, 40); }, "cut or broken font"},
        {"a cut sound", sound, [](const fs::path& p) { cut(p, 30); }, "is not a WAV sound"},
        {"a sound that is a picture", sound, [&](const fs::path& p) {
             // A valid PNG under the sound's name shows that the contents are checked, not just
             // the file's presence.
             fs::remove(p);
             fs::create_symlink(fs::canonical(fs::path(MORBRINDLE_BUILD_ASSETS) / sprite), p);
         }, "is not a WAV sound"},
    };
    // If all sprites had one picture size, the swapped picture would be no error, so the test
    // stops here instead.
    ASSERT_NE(sprite, other_sprite);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new copy for each case keeps one case's damage out of the next.
        testing_support::TempDir dir;
        link_assets(MORBRINDLE_BUILD_ASSETS, dir.path());
        c.spoil(dir.path() / c.file);
        const auto problems = app::check_asset_files(plat::Manifest::load(dir.path()));
        // (One font file may serve several sizes; each is named.)
        ASSERT_FALSE(problems.empty());
        for (const std::string& p : problems) {
            // rfind from position 0 matches only at the start, so each problem has to begin with
            // the spoilt file's path. Blame on any other file fails the test.
            EXPECT_EQ(p.rfind((dir.path() / c.file).string() + ": ", 0), 0u) << p;
            EXPECT_NE(p.find(c.says), std::string::npos) << p;
        }
    }
}

TEST(AssetFiles, ADeletedSpriteStopsTheGameBeforeItStarts) {
    testing_support::TempDir dir;
    const fs::path assets = dir.path() / "assets";
    link_assets(MORBRINDLE_BUILD_ASSETS, assets);
    const std::string sprite = plat::Manifest::load(assets).sprites().front().image;
    fs::remove(assets / sprite);
    // Errors go to a file so that r.out holds standard output alone. One headless frame keeps the
    // run short even if the check lets the game start.
    const std::string cmd = "MORBRINDLE_ASSETS=" + testing_support::shell_quoted(assets.string()) + " " +
                            testing_support::shell_quoted(MORBRINDLE_EXE) + " --headless --frames 1 --save-dir " +
                            testing_support::shell_quoted(dir.path().string()) + " 2>" +
                            testing_support::shell_quoted((dir.path() / "err.txt").string());
    const testing_support::RunResult r = testing_support::run_command(cmd);
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.out.empty()) << r.out;
    const std::string err = testing_support::read_text(dir.path() / "err.txt");
    EXPECT_NE(err.find((assets / sprite).string() + ": is missing"), std::string::npos) << err;
    // The save folder is this test's own new directory, so a save file here could only come from
    // this run.
    EXPECT_FALSE(fs::exists(dir.path() / "MBR_DATA.ini")) << "nothing may start before the check";
}

} // namespace
