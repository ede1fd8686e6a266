// The shipped files are checked before the game starts: a missing, cut or foreign file stops it
// with the file's name, instead of an invisible hero or a silent menu later.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "app/asset_files.hpp"
#include "support/game_harness.hpp"
#include "support/run_game.hpp"

namespace {

namespace fs = std::filesystem;

// A copy of the built assets made of links to the real files, so one can be spoilt cheaply.
void link_assets(const fs::path& from, const fs::path& to) {
    // The iterator below yields what lies inside `from`, not `from` itself, so the root of the
    // copy is made here. It is no error if it exists already.
    fs::create_directories(to);
    // A folder is visited before its contents, so the parent of each link is there by the time the
    // link is made.
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(from)) {
        // The path below `from` is kept: rooms/level_5.tmj in the built assets lands at
        // rooms/level_5.tmj in the copy.
        const fs::path target = to / fs::relative(e.path(), from);
        // Folders are made for real and only the files are links, so removing or replacing an
        // entry in the copy leaves the built folder as it was.
        if (e.is_directory()) fs::create_directories(target);
        else fs::create_symlink(e.path(), target);
    }
}

void write_bytes(const fs::path& p, const std::string& data) {
    // The entry may be a link to a built asset, and opening it for writing would follow the link
    // and overwrite that asset. Removed first, it comes back as a file of the copy's own.
    fs::remove(p);
    std::ofstream(p, std::ios::binary) << data;
}

std::string bytes_of(const fs::path& p) {
    // canonical() throws when the path does not exist, so a wrong file name fails the test instead
    // of passing for an empty file.
    std::ifstream in(fs::canonical(p), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The first `n` bytes of the real file, as a copy cut short by a failed download.
void cut(const fs::path& p, std::size_t n) { write_bytes(p, bytes_of(p).substr(0, n)); }
// The size is taken before cut() replaces the file, and an odd one rounds down: 101 bytes leave
// 50.
void cut_in_half(const fs::path& p) { cut(p, bytes_of(p).size() / 2); }

// The real file with a few bytes in its middle spoilt, as a bad disk spoils them.
void flip_bytes(const fs::path& p) {
    std::string data = bytes_of(p);
    // In 1000 bytes those at 500 to 503 are inverted. An inverted byte always differs from the old
    // one while the length stays, so only a look at the contents can tell. The second bound keeps
    // a file of under eight bytes from being overrun.
    for (std::size_t i = data.size() / 2; i < data.size() / 2 + 4 && i < data.size(); ++i) data[i] = static_cast<char>(~data[i]);
    write_bytes(p, data);
}

// Each case spoils one file in a fresh copy of the assets, and every problem then reported must
// name that file and say what is wrong with it.
TEST(AssetFiles, EveryBrokenShippedFileIsNamed) {
    const plat::Manifest shipped = plat::Manifest::load(MORBRINDLE_BUILD_ASSETS);
    // The untouched assets must pass first, or a case below could take a problem that was there
    // all along for its own.
    ASSERT_TRUE(app::check_asset_files(shipped).empty()) << app::check_asset_files(shipped).front();
    const std::string sprite = shipped.sprites().front().image;
    const std::string font = shipped.fonts().front().file;
    // Two sounds are looked up by name because they differ in format: the cases expect a WAV
    // message for one and an Ogg message for the other.
    const std::string sound = shipped.sounds()[static_cast<std::size_t>(shipped.sound("snd_button_pressed"))].file;
    const std::string music = shipped.sounds()[static_cast<std::size_t>(shipped.sound("snd_bg_music"))].file;
    // A sprite whose picture has another size than the first one's.
    std::string other_sprite = sprite;
    const plat::SpriteInfo& first = shipped.sprites().front();
    // Whole pictures are compared, with the frames side by side: four frames of 16 and two of 32
    // both make 64, so at equal height they do not count as different. The last match wins.
    for (const plat::SpriteInfo& s : shipped.sprites())
        if (s.width * s.frames != first.width * first.frames || s.height != first.height) other_sprite = s.image;

    struct Case {
        const char* name;
        std::string file;
        // A std::function, since the cases mix plain functions, lambdas without captures and
        // lambdas that capture the test's locals.
        std::function<void(const fs::path&)> spoil;
        const char* says;
    };
    // A PNG has 8 signature bytes, then 8 that open its header, then the width at byte 16 and the
    // height at 20. A cut at 6 thus ends inside the signature, one at 20 between width and height,
    // and one at 24 just past both.
    const Case cases[] = {
        {"a deleted sprite", sprite, [](const fs::path& p) { fs::remove(p); }, "is missing"},
        {"a sprite cut in its signature", sprite, [](const fs::path& p) { cut(p, 6); }, "is not a PNG image"},
        {"a sprite cut in its header", sprite, [](const fs::path& p) { cut(p, 20); }, "cut or broken PNG"},
        {"a sprite cut after its header", sprite, [](const fs::path& p) { cut(p, 24); }, "cut or broken PNG"},
        {"a sprite cut at 60 bytes", sprite, [](const fs::path& p) { cut(p, 60); }, "cut or broken PNG"},
        {"a sprite cut in half", sprite, cut_in_half, "cut or broken PNG"},
        {"a sprite with bytes flipped", sprite, flip_bytes, "cut or broken PNG"},
        {"another sprite's picture", sprite,
         [&](const fs::path& p) {
             // The link has to go first, as create_symlink fails on an existing name. The new
             // target is a sound picture from the same folder, so only its size gives it away.
             fs::remove(p);
             fs::create_symlink(fs::canonical(p.parent_path() / fs::path(other_sprite).filename()), p);
         },
         "needs"},
        {"a folder where a sprite should be", sprite, [](const fs::path& p) { fs::remove(p); fs::create_directory(p); },
         "is not a plain file"},
        {"a garbage font", font, [](const fs::path& p) { write_bytes(p, std::string(4096, 'x')); }, "not a TrueType"},
        {"a font cut after its first bytes", font, [](const fs::path& p) { cut(p, 40); }, "cut or broken font"},
        {"a font cut at 1 KiB", font, [](const fs::path& p) { cut(p, 1024); }, "is a cut font"},
        {"a font cut in half", font, cut_in_half, "is a cut font"},
        {"a cut sound", sound, [](const fs::path& p) { cut(p, 30); }, "is not a WAV sound"},
        {"a sound cut in half", sound, cut_in_half, "is a cut WAV sound"},
        {"music cut in half", music, cut_in_half, "is a cut Ogg sound"},
        {"a deleted room map", "rooms/rm_main_menu.tmj", [](const fs::path& p) { fs::remove(p); }, "is missing"},
        {"a deleted level map", "rooms/level_5.tmj", [](const fs::path& p) { fs::remove(p); }, "is missing"},
        {"a sound that is a picture", sound, [&](const fs::path& p) {
             // The file keeps the sound's name, so its bytes alone show that it is a picture.
             fs::remove(p);
             fs::create_symlink(fs::canonical(fs::path(MORBRINDLE_BUILD_ASSETS) / sprite), p);
         }, "is not a WAV sound"},
    };
    // If all pictures had one size, the case that swaps them would link the same sprite again and
    // find no problem.
    ASSERT_NE(sprite, other_sprite);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TempDir dir;
        link_assets(MORBRINDLE_BUILD_ASSETS, dir.path());
        c.spoil(dir.path() / c.file);
        const auto problems = app::check_asset_files(plat::Manifest::load(dir.path()));
        // (One font file may serve several sizes; each is named.)
        ASSERT_FALSE(problems.empty());
        for (const std::string& p : problems) {
            // Searching backwards from position 0 can match only at the start, so this holds just
            // when the message begins with the spoilt file's full path.
            EXPECT_EQ(p.rfind((dir.path() / c.file).string() + ": ", 0), 0u) << p;
            EXPECT_NE(p.find(c.says), std::string::npos) << p;
        }
    }
}

// The pictures decoded at one start are not decoded at the next; one spoilt in between is.
TEST(AssetFiles, APictureKnownFromAnEarlierStartIsCheckedAgainOnceItsBytesChange) {
    testing_support::TempDir dir;
    link_assets(MORBRINDLE_BUILD_ASSETS, dir.path() / "assets");
    const plat::Manifest assets = plat::Manifest::load(dir.path() / "assets");
    const fs::path known = dir.path() / "known.txt";
    ASSERT_TRUE(app::check_asset_files(assets, known).empty());
    ASSERT_TRUE(fs::exists(known));
    // This time the record from the first check exists, and reading it back must not raise a
    // problem.
    ASSERT_TRUE(app::check_asset_files(assets, known).empty());
    const std::string sprite = assets.sprites().front().image;
    // The name and the length stay the same, so a record that went by those alone would still let
    // the picture pass.
    flip_bytes(dir.path() / "assets" / sprite);
    const auto problems = app::check_asset_files(assets, known);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find(sprite + ": is a cut or broken PNG"), std::string::npos) << problems[0];
}

TEST(AssetFiles, ADeletedSpriteStopsTheGameBeforeItStarts) {
    testing_support::TempDir dir;
    const fs::path assets = dir.path() / "assets";
    link_assets(MORBRINDLE_BUILD_ASSETS, assets);
    const std::string sprite = plat::Manifest::load(assets).sprites().front().image;
    fs::remove(assets / sprite);
    const std::string cmd = "MORBRINDLE_ASSETS=" + testing_support::shell_quoted(assets.string()) + " " +
                            testing_support::shell_quoted(MORBRINDLE_EXE) + " --headless --frames 1 --save-dir " +
                            testing_support::shell_quoted(dir.path().string()) + " 2>" +
                            testing_support::shell_quoted((dir.path() / "err.txt").string());
    const testing_support::RunResult r = testing_support::run_command(cmd);
    // Status 1 is a failed run; 2 is kept for bad arguments.
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.out.empty()) << r.out;
    const std::string err = testing_support::read_text(dir.path() / "err.txt");
    EXPECT_NE(err.find((assets / sprite).string() + ": is missing"), std::string::npos) << err;
    // A run that starts leaves this file in its save folder, so its absence shows that the check
    // came first.
    EXPECT_FALSE(fs::exists(dir.path() / "MBR_DATA.ini")) << "nothing may start before the check";
}

} // namespace
