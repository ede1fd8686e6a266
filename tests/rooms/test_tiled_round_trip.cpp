// Every shipped map, opened and saved by the map editor designers use (to its XML format and
// back, and to JSON again), still builds the same room: the same instances of the same kinds
// at the same places with the same settings. Skipped where the editor is not installed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "rooms/map_loader.hpp"
#include "rooms/map_test_kinds.hpp"
#include "app/subsystems.hpp"
#include "rooms/room_order.hpp"
#include "support/game_harness.hpp"
#include "support/room_text.hpp"
#include "support/run_game.hpp"

namespace {

namespace fs = std::filesystem;
using testing_support::run_command;
using testing_support::shell_quoted;

bool editor_installed() { return run_command("command -v tiled >/dev/null 2>&1").status == 0; }

// Saves `in` as `out` in the editor's own format `format` (tmx or json), as a designer's save does.
void export_map(const fs::path& in, const std::string& format, const fs::path& out, const std::string& options = "") {
    const testing_support::RunResult r =
        run_command("QT_QPA_PLATFORM=offscreen tiled " + options + " --export-map " + format + " " + shell_quoted(in.string()) + " " +
                    shell_quoted(out.string()) + " 2>&1");
    ASSERT_EQ(r.status, 0) << r.out;
    ASSERT_TRUE(fs::exists(out)) << r.out;
}

// The maps beside the game's, and the starter level designers copy; as paths from the folder
// of the maps, without the extension.
std::vector<std::string> shipped_maps() {
    std::vector<std::string> out = {"templates/level"};
    for (const auto& e : fs::directory_iterator(MORBRINDLE_SOURCE_ROOMS))
        if (e.path().extension() == ".tmj") out.push_back(e.path().stem().string());
    std::sort(out.begin(), out.end());
    return out;
}

class EditorRoundTrip : public testing::TestWithParam<std::string> {};

TEST_P(EditorRoundTrip, SavedByTheEditorTheMapBuildsTheSameRoom) {
    if (!editor_installed()) GTEST_SKIP() << "the map editor (Debian package tiled) is not installed; scripts/install-deps installs it";
    eng::KindRegistry kinds;
    app::register_all_kinds(kinds);
    const plat::Manifest assets = plat::Manifest::load(MORBRINDLE_BUILD_ASSETS);
    const fs::path original = fs::path(MORBRINDLE_SOURCE_ROOMS) / (GetParam() + ".tmj");
    const std::string want = testing_support::room_text(rooms::load_map(original, assets, kinds));

    testing_support::TempDir dir;
    const fs::path tmx = dir.path() / "map.tmx", back = dir.path() / "back.tmj", again = dir.path() / "again.tmj";
    ASSERT_NO_FATAL_FAILURE(export_map(original, "tmx", tmx));
    ASSERT_NO_FATAL_FAILURE(export_map(tmx, "json", back));
    ASSERT_NO_FATAL_FAILURE(export_map(original, "json", again));
    for (const fs::path& saved : {back, again}) {
        SCOPED_TRACE(saved.filename().string());
        eng::RoomDef room;
        ASSERT_NO_THROW(room = rooms::load_map(saved, assets, kinds));
        EXPECT_EQ(testing_support::room_text(room), want);
    }
}

// A map that names tileset files and templates builds the same room as the editor's own copy
// of it with every tileset embedded and every template detached.
TEST(EditorReferences, TemplatesAndTilesetFilesMeanWhatTheEditorMakesOfThem) {
    if (!editor_installed()) GTEST_SKIP() << "the map editor (Debian package tiled) is not installed; scripts/install-deps installs it";
    eng::KindRegistry kinds;
    map_testing::register_kinds(kinds);
    const plat::Manifest assets = map_testing::manifest();
    for (const char* name : {"references.tmj", "template_tileset_not_in_map.tmj"}) {
        SCOPED_TRACE(name);
        const fs::path original = fs::path(MORBRINDLE_TEST_FIXTURES) / "maps" / name;
        testing_support::TempDir dir;
        const fs::path whole = dir.path() / "whole.tmj";
        ASSERT_NO_FATAL_FAILURE(export_map(original, "json", whole, "--detach-templates --embed-tilesets"));
        EXPECT_EQ(testing_support::room_text(rooms::load_map(original, assets, kinds)),
                  testing_support::room_text(rooms::load_map(whole, assets, kinds)));
    }
}

INSTANTIATE_TEST_SUITE_P(ShippedMaps, EditorRoundTrip, testing::ValuesIn(shipped_maps()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), '/', '_');
                             return name;
                         });

} // namespace
