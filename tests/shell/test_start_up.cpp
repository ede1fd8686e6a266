// Start-up through the real game: the view fitted to the display, the first-run settings
// file, the globals and the music switch.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/ini_store.hpp"
#include "shell/display_manager.hpp"
#include "shell/global_variables_manager.hpp"
#include "support/game_harness.hpp"

using testing_support::GameHarness;
using testing_support::TempDir;

namespace {

// Reads the bytes as they are, so two results compare exactly; a file that cannot be opened gives
// an empty string.
std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// In every row max_zoom is how many whole view widths fit across the display, and the window is
// the view times that zoom, but at most twice. For 1920 by 1080, four views of 480 fit, yet the
// window is 960 by 540. For 854, two views of 428 need 856, so the zoom is 1.
struct DisplayCase {
    int dw, dh;
    double view_w, view_h;
    int max_zoom;
    double window_w, window_h;
};

TEST(StartUp, FitsTheViewAndWindowToTheDisplay) {
    const DisplayCase cases[] = {
        {960, 540, 480, 270, 2, 960, 540},       {800, 480, 400, 240, 2, 800, 480},
        {854, 480, 428, 240, 1, 428, 240},       {896, 414, 448, 208, 2, 896, 416},
        {640, 360, 640, 360, 1, 640, 360},       {963, 541, 482.5, 270.5, 1, 482.5, 270.5},
        {1920, 1080, 480, 270, 4, 960, 540},
    };
    for (const DisplayCase& c : cases) {
        shell::IdealSize s = shell::ideal_size(c.dw, c.dh);
        EXPECT_DOUBLE_EQ(s.width, c.view_w) << c.dw << "x" << c.dh;
        EXPECT_DOUBLE_EQ(s.height, c.view_h) << c.dw << "x" << c.dh;
        EXPECT_EQ(s.max_zoom, c.max_zoom) << c.dw << "x" << c.dh;

        // The running game must give the same numbers, so a mismatch only from here on points to
        // how the size is applied, not how it is worked out.
        GameHarness h({.display_w = c.dw, .display_h = c.dh});
        h.run(2);
        nlohmann::json d = h.dump();
        EXPECT_EQ(d["room"], "rm_choose_lang");
        EXPECT_DOUBLE_EQ(d["view"]["w"].get<double>(), c.view_w) << c.dw << "x" << c.dh;
        EXPECT_DOUBLE_EQ(d["view"]["h"].get<double>(), c.view_h) << c.dw << "x" << c.dh;
        EXPECT_DOUBLE_EQ(d["window"]["w"].get<double>(), c.window_w) << c.dw << "x" << c.dh;
        EXPECT_DOUBLE_EQ(d["window"]["h"].get<double>(), c.window_h) << c.dw << "x" << c.dh;
        EXPECT_DOUBLE_EQ(d["surface"]["w"].get<double>(), c.window_w) << c.dw << "x" << c.dh;
    }
}

TEST(StartUp, TheStartUpRoomKeepsItsOwnView) {
    // At this size the fitted width is 428, so a room still at 480 stands out; at 1920 by 1080
    // both would be 480. No frame is run, so the views are already set by the end of start-up.
    GameHarness h({.display_w = 854, .display_h = 480});
    EXPECT_DOUBLE_EQ(h.world().room_view(0).w, 480);
    EXPECT_DOUBLE_EQ(h.world().room_view(1).w, 428);
    EXPECT_DOUBLE_EQ(h.world().room_view(h.world().room_count() - 1).w, 428);
}

TEST(StartUp, FirstRunWritesTheTwentyThreeKeysInOrderAndLaterRunsKeepTheFile) {
    // Declared outside the game's scope so the folder survives both runs and the file can be read
    // between them.
    TempDir dir;
    {
        GameHarness h({}, dir.path());
        h.run(2);
    }
    auto entries = plat::IniStore::parse(slurp(dir.path() / "MBR_DATA.ini"));
    std::vector<std::string> keys;
    for (const auto& e : entries) keys.push_back(e.section + "/" + e.key + "=" + e.value);
    // One key for level 1, nineteen for levels 2 to 20 and three more make 23; comparing vectors
    // checks their order too.
    std::vector<std::string> want = {"level/1=1"};
    for (int n = 2; n <= 20; ++n) want.push_back("level/" + std::to_string(n) + "=0");
    want.insert(want.end(), {"rate_us/status=0", "game/status=0", "language/set=0"});
    EXPECT_EQ(keys, want);

    // A later start reads the file as it stands and does not write it again.
    {
        std::ofstream out(dir.path() / "MBR_DATA.ini", std::ios::app);
        // A second, bare header holds no key, so no setting changes, but a rewrite in the first
        // run's form would lose it and fail the comparison.
        out << "[language]\n";
    }
    std::string before = slurp(dir.path() / "MBR_DATA.ini");
    {
        GameHarness h({}, dir.path());
        h.run(2);
    }
    EXPECT_EQ(slurp(dir.path() / "MBR_DATA.ini"), before);
}

TEST(StartUp, TheStoredLanguageSetsTheGlobal) {
    struct Case {
        const char* stored;
        const char* lang; // "" for none
    };
    // Of these, only the whole numbers 1 to 3 choose a language, and 2.000000 counts as whole; the
    // rest leave none.
    const Case cases[] = {{"1", "ENG"}, {"2.000000", "POR"}, {"3", "SPA"}, {"0", ""}, {"4", ""}, {"-1", ""},
                          {"1.5", ""},  {"x", ""}};
    for (const Case& c : cases) {
        TempDir dir;
        {
            std::ofstream out(dir.path() / "MBR_DATA.ini");
            out << "[language]\nset=" << c.stored << "\n";
        }
        GameHarness h({}, dir.path());
        h.run(1);
        EXPECT_EQ(shell::lang_code(h.globals().lang), c.lang) << c.stored;
        EXPECT_EQ(h.globals().sound, 1);
        EXPECT_EQ(h.globals().last_level, 8);
    }
}

TEST(StartUp, TheMusicStartsOnceAndFollowsTheSoundSwitchWithinAFrame) {
    GameHarness h({});
    h.run(3);
    auto sounds = h.events_of("sound");
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0]["name"], "snd_bg_music");
    int music = h.world().assets().sound("snd_bg_music");
    // Changed between frames, so the single frame that follows has to notice it and pause the
    // music.
    h.globals().sound = 0;
    h.run(1);
    EXPECT_TRUE(h.world().audio().is_paused(music));
    h.globals().sound = 1;
    h.run(1);
    EXPECT_FALSE(h.world().audio().is_paused(music));
    EXPECT_TRUE(h.world().audio().is_playing(music));
    EXPECT_EQ(h.events_of("sound").size(), 1u) << "resumed, never restarted";
}

TEST(StartUp, TheManagersLiveThroughEveryRoom) {
    GameHarness h({.room = "level_1"});
    h.run(3);
    EXPECT_EQ(h.dump()["room"], "level_1");
    EXPECT_EQ(h.world().count(h.world().kind_of<shell::obj_display_manager>()), 1);
    EXPECT_EQ(h.world().count(h.world().kind_of<shell::obj_global_variables_manager>()), 1);
    // A second globals manager after the restart would raise its count, and music started afresh
    // would add another sound event.
    h.world().restart_room();
    h.run(1);
    EXPECT_EQ(h.world().count(h.world().kind_of<shell::obj_global_variables_manager>()), 1);
    EXPECT_EQ(h.events_of("sound").size(), 1u);
}

} // namespace
