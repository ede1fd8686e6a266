// The options as a player meets them in the real game: keys chosen in options.ini play from
// the next start on, loudness reaches the sound, the restart key restarts levels only, and a
// garbage file costs nothing but a note.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "box/box.hpp"
#include "shell/button_focus.hpp"
#include "support/game_harness.hpp"
#include "support/run_game.hpp"

using testing_support::GameHarness;
using testing_support::GameSetup;
using testing_support::TempDir;

namespace {

// Plays the real game on scripted keys and clicks, then checks the box's height, the room events,
// the JSON state or the text of the settings files. Options pass from one start to the next
// through the save folder: either a test writes options.ini beforehand with this helper, or one
// game leaves it for a second on the same folder. Test code that sets an option calls
// options_changed() afterwards. The file is written in binary mode, so its bytes stay as given.
void write_options(const std::filesystem::path& dir, const std::string& text) {
    std::ofstream(dir / "options.ini", std::ios::binary) << text;
}

// How far the box rose over a level's first frames, with `script` played.
double rise_in_level_1(const std::filesystem::path& dir, const std::string& script) {
    // The script has to put its key down at frame 30: the first 29 frames give the height to
    // measure from, the next ten hold the press and the climb. Heights grow downward, so a rise
    // comes out positive.
    GameHarness h({.room = "level_1", .script = script}, dir);
    h.run(29);
    const double before = h.world().first<box::obj_box>()->y;
    h.run(10);
    return before - h.world().first<box::obj_box>()->y;
}

TEST(OptionsInGame, JumpBoundToWJumpsOnWAndNoLongerOnTheUpArrowFromTheNextStartOn) {
    TempDir dir;
    {
        // The inner block ends this game before the next one starts on the same folder. No frame
        // is run here.
        GameHarness first({.room = "level_1"}, dir.path());
        first.globals().options.controls.bind_key(plat::Action::Jump, 0, 'w');
        first.globals().options_changed();
    }
    EXPECT_GT(rise_in_level_1(dir.path(), "30 keydown w\n32 keyup w\n"), 20);
    EXPECT_EQ(rise_in_level_1(dir.path(), "30 keydown up\n32 keyup up\n"), 0);
    // A scripted `keydown` goes through the player's bindings, while `down` presses the game's own
    // key, so `up` still jumps here though the binding has moved to w.
    EXPECT_GT(rise_in_level_1(dir.path(), "30 down up\n32 up up\n"), 20) << "a script's game keys are the game's own";
    const std::string file = testing_support::read_text(dir.path() / "options.ini");
    // Slot 0 is written as `jump_key1`, and 119 is the character code of 'w'.
    EXPECT_NE(file.find("jump_key1=119"), std::string::npos) << file;
    EXPECT_EQ(testing_support::read_text(dir.path() / "MBR_DATA.ini").find("jump"), std::string::npos);
}

TEST(OptionsInGame, TheRestartKeyRestartsALevelAndNothingElse) {
    struct Case {
        const char* room;
        const char* script;
        bool restarts;
    };
    const Case cases[] = {
        {"level_1", "30 keydown r\n31 keyup r\n", true},
        {"level_3", "30 pad select down\n31 pad select up\n", true},
        {"rm_main_menu", "30 keydown r\n31 keyup r\n", false},
        {"rm_level_select_screen_1", "30 keydown r\n31 keyup r\n", false},
    };
    for (const Case& c : cases) {
        GameHarness h({.room = c.room, .script = c.script});
        h.run(40);
        int restarts = 0;
        for (const auto& e : h.events_of("room")) restarts += e.value("restart", false) ? 1 : 0;
        EXPECT_EQ(restarts, c.restarts ? 1 : 0) << c.room;
        EXPECT_EQ(h.world().room().name, c.room);
    }
    // In developer mode R is bound twice over, and a count of 2 would mean that one press was
    // acted on twice.
    GameHarness dev({.room = "level_1", .script = "30 keydown r\n31 keyup r\n", .dev = true});
    dev.run(40);
    int restarts = 0;
    for (const auto& e : dev.events_of("room")) restarts += e.value("restart", false) ? 1 : 0;
    EXPECT_EQ(restarts, 1) << "the developer's R and the restart key restart once together";
}

TEST(OptionsInGame, TheSoundStateShowsEachSoundAtItsLoudness) {
    TempDir dir;
    write_options(dir.path(), "[audio]\nmusic=30\neffects=0\n");
    GameHarness h({.room = "rm_main_menu"}, dir.path());
    h.run(5);
    nlohmann::json j = h.dump();
    EXPECT_EQ(j["options"]["music"], 30);
    EXPECT_EQ(j["options"]["effects"], 0);
    EXPECT_EQ(j["audio"]["music_volume"], 30);
    EXPECT_EQ(j["audio"]["effects_volume"], 0);
    // Without this flag the loop would pass even if the music were not playing at all.
    bool music = false;
    for (const auto& p : j["audio"]["playing"])
        if (p["name"] == "snd_bg_music") {
            music = true;
            EXPECT_EQ(p["volume"], 30);
        }
    EXPECT_TRUE(music) << j["audio"].dump();
    h.globals().options.music = 70;
    h.globals().options_changed();
    // No frame runs between the change and this dump, so options_changed() itself has to reach the
    // playing sound.
    EXPECT_EQ(h.dump()["audio"]["playing"][0]["volume"], 70) << "a change reaches what already plays";
}

TEST(OptionsInGame, TheSoundSwitchIsKeptForTheNextStartAndALoudnessStepSwitchesItOn) {
    TempDir dir;
    {
        // The sound button in the main menu's side column.
        GameHarness first({.room = "rm_main_menu", .script = "20 press 440 41\n21 release 440 41\n"}, dir.path());
        first.run(30);
        EXPECT_EQ(first.dump()["globals"]["sound"], 0);
    }
    EXPECT_NE(testing_support::read_text(dir.path() / "options.ini").find("sound=0"), std::string::npos);
    EXPECT_EQ(testing_support::read_text(dir.path() / "MBR_DATA.ini").find("sound"), std::string::npos);

    // Started again, the music waits paused; a step of loudness in the options switches the
    // sound back on.
    GameHarness again({.room = "rm_main_menu", .script = "20 press 440 225\n21 release 440 225\n"
                                                         "50 press 200 56\n51 release 200 56\n"},
                      dir.path());
    // Forty frames take in the first click, which opens the options, but not the second at frame
    // 50, so the sound must still be off.
    again.run(40);
    nlohmann::json j = again.dump();
    EXPECT_EQ(j["globals"]["sound"], 0);
    EXPECT_EQ(j["options"]["sound"], false);
    for (const auto& p : j["audio"]["playing"]) EXPECT_TRUE(p["paused"]) << p.dump();
    again.run(20);
    EXPECT_EQ(again.dump()["globals"]["sound"], 1);
    EXPECT_EQ(again.dump()["options"]["music"], 100);
}

TEST(OptionsInGame, AGarbageFileStartsWithTheDefaultsAndSaysSoOnce) {
    TempDir dir;
    // The length of 16 is given because the text holds zero bytes: from the pointer alone, the
    // string would end after 8 bytes.
    write_options(dir.path(), std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
    const auto r = testing_support::run_game(
        {"--headless", "--frames", "5", "--save-dir", dir.path().string(), "--room", "level_1"}, dir.path());
    ASSERT_EQ(r.status, 0) << r.err;
    const nlohmann::json j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["options"]["music"], 100);
    EXPECT_EQ(j["options"]["controls"]["jump"]["keys"], nlohmann::json::array({"up"}));
    EXPECT_EQ(j["options"]["controls"]["restart"]["pad"], "select");
    std::size_t notes = 0;
    for (std::size_t at = r.err.find("options.ini"); at != std::string::npos; at = r.err.find("options.ini", at + 1)) ++notes;
    EXPECT_EQ(notes, 1u) << r.err;
}

} // namespace

namespace {

TEST(OptionsInGame, FullscreenAndTheWindowsScaleApplyAtStartUp) {
    struct Case {
        const char* file;
        bool fullscreen;
        double window_w; // on a 1920 by 1080 display, whose view is 480 by 270
    };
    // The width is the scale times the view's 480: scale 3 gives 1440, while scale 9 would give
    // 4320 and is held to the display's 1920. Fullscreen without a scale still reports 960, twice
    // the view.
    const Case cases[] = {
        {"", false, 960},
        {"[display]\nfullscreen=1\n", true, 960},
        {"[display]\nscale=3\n", false, 1440},
        {"[display]\nscale=9\n", false, 1920}, // no larger than the display
    };
    for (const Case& c : cases) {
        TempDir dir;
        write_options(dir.path(), c.file);
        GameHarness h({.room = "rm_main_menu"}, dir.path());
        h.run(3);
        const nlohmann::json j = h.dump();
        EXPECT_EQ(j["fullscreen"], c.fullscreen) << c.file;
        EXPECT_EQ(j["window"]["w"], c.window_w) << c.file;
    }
}

TEST(OptionsInGame, AHeldMenuDirectionStepsAgainAfterAPause) {
    // The panel's focus starts on the music's minus; down walks its left column.
    GameHarness h({.room = "rm_main_menu",
                   .script = "20 press 440 225\n21 release 440 225\n30 keydown right\n31 keyup right\n"
                             "40 keydown down\n"});
    h.run(41);
    const auto focus = [&] { return shell::button_focus(h.world())->shown(h.world()); };
    ASSERT_TRUE(focus());
    const int first = focus()->top;
    h.run(shell::kRepeatDelay - 2);
    EXPECT_EQ(focus()->top, first) << "no second step before the pause is over";
    // With the frames above, this makes kRepeatDelay + kRepeatEvery + 1 since `first` was read,
    // enough for a repeat to come.
    h.run(3 + shell::kRepeatEvery);
    EXPECT_GT(focus()->top, first) << "held, it walks on";
}

} // namespace
