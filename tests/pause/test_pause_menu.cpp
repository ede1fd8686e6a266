// The pause sign and menu: the three ways to open it, the frozen level behind it, what it
// shows, and the actions that wait one frame.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/kind.hpp"
#include "engine/properties.hpp"
#include "pause/pause_menu.hpp"
#include "pause/pause_sign.hpp"
#include "progression/screen_machine.hpp"
#include "rooms/level_rooms.hpp"

using pausing::obj_pause_menu;
using progression_test::ScreenMachine;

namespace {

// Stands for the level's moving parts: counts the frames it runs.
struct TTicker : eng::Instance {
    // Grows only in on_frame, so a number that stands still means that the instance was not run.
    int frames_run = 0;
    void on_frame() override { ++frames_run; }
    void on_draw() override {}
};

// The room definitions refer to the ticker by this name, so it has to be registered before the
// rooms are finished and the level started.
void register_test_kinds(eng::KindRegistry& kinds) {
    kinds.add<TTicker>("t_pause_ticker");
}

// A level as the game builds it (with its pause sign), holding a ticker and maybe a counter.
struct Rig {
    // The order matters: kinds first, then the additions to the room, then finish_level_rooms, and
    // the start last, since it takes the room list over by move. An empty lang stands for a game
    // without a language.
    explicit Rig(int level, bool with_counter = false, const char* lang = "ENG") {
        register_test_kinds(m.kinds);
        m.globals.lang = shell::lang_from_code(lang);
        std::vector<eng::RoomDef> rooms = ScreenMachine::game_rooms();
        const std::string name = "level_" + std::to_string(level);
        ScreenMachine::place(rooms, name, "t_pause_ticker", 100, 100);
        if (with_counter) ScreenMachine::place(rooms, name, "obj_collectables_HUD", 10, 10);
        rooms::finish_level_rooms(rooms, m.kinds);
        m.start(std::move(rooms), name);
    }
    // Finds the ticker only while it is awake. A null here means switched off, not destroyed:
    // everything() still lists it while the menu is open.
    TTicker* ticker() { return m.world->first<TTicker>(); }
    obj_pause_menu* menu() { return m.world->first<obj_pause_menu>(); }
    // Searches everything() and not first(), so the counter is found even when it is switched off.
    // Null when the rig was built without one.
    eng::Instance* counter() {
        for (eng::Instance* i : m.world->everything())
            if (i->kind_def().name == "obj_collectables_HUD") return i;
        return nullptr;
    }
    // Needs a rig built with_counter, because the counter is dereferenced unchecked.
    // apply_property answers with an empty string on success, otherwise the assertion shows its
    // text.
    void set_stones(int n) {
        eng::PropertyValue v;
        v.number = n;
        ASSERT_EQ(eng::apply_property(*counter(), "items_collected_till_now", v), "");
    }
    // A tap on the sign; its click is let fade, so a button's click can be heard next.
    void open_by_tap() {
        m.tap(446, 19);
        m.audio.stop_all();
    }

    ScreenMachine m;
};

TEST(PauseMenu, OpensFromTheSignTheBackKeyAndTheSystem) {
    struct Case {
        const char* name;
        std::function<void(Rig&)> open;
    };
    const std::vector<Case> cases = {
        {"a tap on the sign", [](Rig& r) { r.m.tap(446, 19); }},
        {"a tap on the sign's far corner", [](Rig& r) { r.m.tap(479, 68); }},
        {"the back key", [](Rig& r) { r.m.key_tap(plat::Key::Back); }},
        {"the system", [](Rig& r) {
             // The system's report is only a flag; the frame run next is what notices it and opens
             // the menu.
             r.m.system.paused = true;
             r.m.run(1);
         }},
    };
    for (const Case& c : cases) {
        Rig r(4);
        r.m.run(5);
        c.open(r);
        ASSERT_NE(r.menu(), nullptr) << c.name;
        EXPECT_EQ(r.ticker(), nullptr) << c.name << ": the rest of the level is switched off";
        r.m.system.paused = true; // a second report while paused opens nothing more
        // Thirty frames with the flag set again: if the report were acted on while paused, a
        // second menu would raise the count above 1.
        r.m.run(30);
        EXPECT_EQ(r.m.world->count(r.m.world->kind_of<obj_pause_menu>()), 1) << c.name;
    }
}

TEST(PauseMenu, TheSignClicksOnlyForATapInsideIt) {
    Rig r(2);
    // Marks the left edge: 395 misses, so the sign begins at 396. The click count is checked as
    // well, since a miss must be silent and not just without effect.
    r.m.tap(395, 19); // one unit left of the sign
    EXPECT_EQ(r.menu(), nullptr);
    EXPECT_EQ(r.m.clicks(), 0);
    r.m.tap(446, 19);
    EXPECT_NE(r.menu(), nullptr);
    EXPECT_EQ(r.m.clicks(), 1);
}

TEST(PauseMenu, FreezesEverythingElseWhereItStands) {
    Rig r(3);
    r.m.run(10);
    // Fetched before the pause and kept, because first() no longer finds the sign once it is
    // switched off.
    eng::Instance* sign = r.m.world->first(r.m.world->registry().find("obj_DRAW_pause_sign"));
    ASSERT_NE(sign, nullptr);
    r.open_by_tap();
    TTicker* ticker = nullptr;
    // Looks through everything() because ticker() returns null during the pause. The cast leaves
    // null behind for each instance of another kind, so after a fruitless search the pointer is
    // null and the assertion below catches it.
    for (eng::Instance* i : r.m.world->everything())
        if ((ticker = dynamic_cast<TTicker*>(i))) break;
    ASSERT_NE(ticker, nullptr);
    const int before = ticker->frames_run;
    r.m.run(100);
    EXPECT_EQ(ticker->frames_run, before);
    EXPECT_FALSE(sign->active());
    // Gathers what is still awake. Exactly one instance may be left, the menu itself; anything
    // else in the list would go on moving behind it.
    std::vector<eng::Instance*> awake;
    for (eng::Instance* i : r.m.world->everything())
        if (i->active()) awake.push_back(i);
    ASSERT_EQ(awake.size(), 1u);
    EXPECT_EQ(awake[0], r.menu());
    for (const std::string& s : r.m.sprites_drawn()) EXPECT_NE(s, "sp_pause_sign") << "the sign vanishes too";
    r.m.key_tap(plat::Key::Back);
    // Closing by key also waits a frame: the release wakes the level, and this frame removes the
    // menu.
    r.m.run(1);
    EXPECT_EQ(r.menu(), nullptr);
    EXPECT_TRUE(sign->active());
    // Awake again from the release of the back key on: that frame and the next.
    EXPECT_EQ(ticker->frames_run, before + 2) << "it carries on from where it stopped";
}

TEST(PauseMenu, ButtonsActOneFrameAfterTheTapWithTheLevelAwake) {
    struct Case {
        const char* name;
        double y;
        const char* room; // after the action
        bool restarted;
    };
    const std::vector<Case> cases = {{"RESUME", 92, "level_8", false},
                                     {"RESTART", 140, "level_8", true},
                                     {"EXIT", 188, "rm_main_menu", false}};
    for (const Case& c : cases) {
        Rig r(8);
        r.open_by_tap();
        r.m.run(20);
        // Forgets the entry into level_8 at the start, so the list later holds only what the
        // button caused.
        r.m.entered.clear();
        // Press and release are separate steps because the release is what sets the action going;
        // the press alone only holds the button.
        r.m.step({.x = 240, .y = c.y, .press = true});
        r.m.step({.x = 240, .y = c.y, .release = true});
        // Released: the level is awake again and the menu still there.
        ASSERT_NE(r.menu(), nullptr) << c.name;
        ASSERT_NE(r.ticker(), nullptr) << c.name;
        const int ran = r.ticker()->frames_run;
        EXPECT_EQ(r.m.room_name(), "level_8") << c.name;
        // The one click is the button's own, as open_by_tap has already silenced the sign's.
        EXPECT_EQ(r.m.clicks(), 1) << c.name;
        // The waiting action happens in this frame. Until now the room was unchanged for all three
        // buttons.
        r.m.step({.x = 240, .y = c.y});
        EXPECT_EQ(r.m.room_name(), c.room) << c.name;
        // RESUME enters no room, so its list stays empty. RESTART enters the same level again,
        // which the room name alone could not show; the "(restart)" entry tells it apart from
        // RESUME.
        EXPECT_EQ(r.m.entered, c.restarted ? std::vector<std::string>{"level_8 (restart)"}
                                           : std::string(c.room) == "rm_main_menu" ? std::vector<std::string>{"rm_main_menu"}
                                                                                 : std::vector<std::string>{})
            << c.name;
        EXPECT_EQ(r.menu(), nullptr) << c.name;
        // Only RESUME can be checked this way: after EXIT the main menu has no ticker, and
        // ticker() would be null.
        if (std::string(c.name) == "RESUME") {
            EXPECT_EQ(r.ticker()->frames_run, ran + 1) << "one frame, awake";
        }
    }
}

TEST(PauseMenu, ABackKeyThatClosesTheMenuOpensNoNewOne) {
    Rig r(5);
    r.m.key_tap(plat::Key::Back);
    ASSERT_NE(r.menu(), nullptr);
    // The serial is copied as a number because the first menu is gone by the time it is compared.
    // An address would prove little, as a new menu could be given the same one.
    const std::uint64_t first = r.menu()->serial();
    r.m.key_tap(plat::Key::Back);
    // The level, sign included, is awake again from the release on. These frames would show a new
    // menu if the sign took the closing key for its own.
    r.m.run(3);
    EXPECT_EQ(r.menu(), nullptr);
    EXPECT_EQ(r.m.clicks(), 0) << "the back key opens and closes without a click";
    r.m.key_tap(plat::Key::Back);
    ASSERT_NE(r.menu(), nullptr) << "a later back key pauses again";
    EXPECT_NE(r.menu()->serial(), first);
}

TEST(PauseMenu, ATapThatMovesFromOneButtonToAnotherDoesNothing) {
    Rig r(5);
    r.open_by_tap();
    // Pressed on RESUME at 92, slid to RESTART at 140 and released there: neither the button
    // pressed first nor the one under the release may act.
    r.m.step({.x = 240, .y = 92, .press = true});
    r.m.step({.x = 240, .y = 140});
    r.m.step({.x = 240, .y = 140, .release = true});
    // Actions wait a frame after the release, so checking at once would miss one that was wrongly
    // set going.
    r.m.run(3);
    EXPECT_NE(r.menu(), nullptr);
    EXPECT_EQ(r.ticker(), nullptr);
    EXPECT_EQ(r.m.clicks(), 0);
}

TEST(PauseMenu, TheVeilEndsAtThreeQuartersAndTheRestAtFull) {
    Rig r(6);
    r.open_by_tap();
    obj_pause_menu* pm = r.menu();
    // The veil gains 0.05 a frame: 14 frames give 0.7, and the 15th reaches 0.75, where it stops.
    r.m.run(14);
    EXPECT_NEAR(pm->bg_alpha, 0.7, 1e-9);
    r.m.run(1);
    EXPECT_NEAR(pm->bg_alpha, 0.75, 1e-9);
    r.m.run(30);
    EXPECT_NEAR(pm->bg_alpha, 0.75, 1e-9);
    // The rest ends one step of 0.05 beyond 1. Code that waits for the fade to finish should
    // therefore test for at least 1, not for equality.
    EXPECT_NEAR(pm->alpha, 1.05, 1e-9);
    auto veil = r.m.last_sprite("sp_black_effect");
    ASSERT_TRUE(veil);
    EXPECT_NEAR(veil->alpha, 0.75, 1e-9);
    EXPECT_DOUBLE_EQ(veil->xscale, 2);
    EXPECT_DOUBLE_EQ(veil->x, 0);
}

TEST(PauseMenu, IconsShowTheStonesCountedWhenItOpened) {
    // One level with its expected row of icons. The number of entries in xs is the number of
    // stones the level shows; stones is how many of them are already collected, and must be 0
    // where there is no counter.
    struct Case {
        int level;
        bool counter;
        int stones;
        std::vector<double> xs;
    };
    // The rows are written out, not computed, as the gaps are not all equal: with four icons 164
    // to 216 is 52 and the others are 48, with six 260 to 316 is 56.
    const std::vector<Case> cases = {{4, true, 1, {208, 256}},
                                     {1, true, 3, {192, 240, 288}},
                                     {8, true, 2, {164, 216, 264, 312}},
                                     {5, true, 0, {144, 192, 240, 288, 336}},
                                     {20, true, 6, {116, 164, 212, 260, 316, 364}},
                                     {7, false, 0, {144, 192, 240, 288, 336}}};
    for (const Case& c : cases) {
        Rig r(c.level, c.counter);
        if (c.counter) r.set_stones(c.stones);
        // Created directly, without a tap, so the count set on the line before is the one the menu
        // takes over as it is made.
        r.m.world->create<obj_pause_menu>(0, 0);
        EXPECT_EQ(r.menu()->items_collected, c.stones) << "level " << c.level;
        // A count that changes behind the menu does not show.
        if (c.counter) r.set_stones(c.stones + 1);
        // Longer than the fade, which needs some 20 frames at 0.05 each; the icons must be fully
        // opaque by the time they are compared.
        r.m.run(25);
        // Full and empty hearts go into one list in drawing order, so index k is also the place in
        // the row from the left.
        std::vector<progression_test::DrawnSprite> icons;
        for (const auto& s : r.m.video.sprites) {
            const std::string name = r.m.sprite_name(s.sprite);
            if (name == "sp_health_heart" || name == "sp_health_heart_empty") icons.push_back(s);
        }
        ASSERT_EQ(icons.size(), c.xs.size()) << "level " << c.level;
        for (std::size_t k = 0; k < icons.size(); ++k) {
            EXPECT_DOUBLE_EQ(icons[k].x, c.xs[k]) << "level " << c.level << " icon " << k;
            EXPECT_DOUBLE_EQ(icons[k].y, 240);
            EXPECT_DOUBLE_EQ(icons[k].xscale, 0.7);
            EXPECT_DOUBLE_EQ(icons[k].alpha, 1);
            // Collected stones fill the row from the left. On level 8 with 2 of 4, icons 0 and 1
            // are full and 2 and 3 empty.
            EXPECT_EQ(r.m.sprite_name(icons[k].sprite),
                      static_cast<int>(k) < c.stones ? "sp_health_heart" : "sp_health_heart_empty")
                << "level " << c.level << " icon " << k;
        }
    }
}

TEST(PauseMenu, ShowsTheLevelAndItsButtonsInEachLanguage) {
    struct Case {
        const char* lang;
        const char* heading;
        const char* heading_font;
        double heading_y;
        const char* name;
        const char* name_font;
        double name_y; // the white name; its black copy lies two lower
        // This is the drawing order, not the order on screen, where RESUME is at 92, RESTART at
        // 140 and EXIT at 188.
        std::vector<std::string> buttons; // as drawn: RESTART, RESUME, EXIT
        const char* time;                 // the try's time so far, in the corner
    };
    const std::vector<Case> cases = {
        {"ENG", "Current Level", "fnt_d3_big", 5, "LEVEL 12", "fnt_d3_xsmall", 40, {"sp_restart", "sp_resume", "sp_exit"}, "TIME 0:00.00"},
        {"POR", "Nível atual", "fnt_press_start_p2_medium_LEVEL", 12, "NÍVEL 12", "fnt_press_start_p2_medium", 47,
         {"sp_POR_restart", "sp_POR_resume", "sp_POR_quit"}, "TEMPO 0:00.00"},
        {"SPA", "Nivel actual", "fnt_press_start_p2_medium_LEVEL", 12, "NIVEL 12", "fnt_press_start_p2_medium", 47,
         {"sp_SPA_restart", "sp_SPA_resume", "sp_SPA_quit"}, "TIEMPO 0:00.00"},
    };
    for (const Case& c : cases) {
        Rig r(12, false, c.lang);
        r.open_by_tap();
        r.m.run(25);
        EXPECT_EQ(r.menu()->current_room, c.name);
        // The indexes below follow the drawing order: heading, black name, white name, and the
        // white time last. A text added or moved in the menu shifts them.
        ASSERT_EQ(r.m.video.texts.size(), 5u) << c.lang;
        EXPECT_EQ(r.m.video.texts[4].text, c.time);
        EXPECT_EQ(r.m.video.texts[4].style.color, plat::kWhite);
        const auto& head = r.m.video.texts[0];
        EXPECT_EQ(head.text, c.heading);
        EXPECT_EQ(r.m.font_name(head.font), c.heading_font);
        EXPECT_DOUBLE_EQ(head.x, 240);
        EXPECT_DOUBLE_EQ(head.y, c.heading_y);
        EXPECT_DOUBLE_EQ(head.style.alpha, 0.5);
        EXPECT_DOUBLE_EQ(head.style.wrap_width, 600);
        EXPECT_EQ(head.style.color, (plat::Color{0x80, 0x80, 0x80}));
        EXPECT_EQ(r.m.video.texts[1].text, c.name);
        EXPECT_EQ(r.m.video.texts[1].style.color, plat::kBlack);
        // The black copy is drawn first and two units lower, so it shows as a shadow under the
        // white one: at 42 and 40 in English.
        EXPECT_DOUBLE_EQ(r.m.video.texts[1].y, c.name_y + 2);
        EXPECT_EQ(r.m.video.texts[2].text, c.name);
        EXPECT_EQ(r.m.video.texts[2].style.color, plat::kWhite);
        EXPECT_DOUBLE_EQ(r.m.video.texts[2].y, c.name_y);
        EXPECT_EQ(r.m.font_name(r.m.video.texts[2].font), c.name_font);
        std::vector<std::string> buttons;
        // Leaves out the veil and both kinds of heart, whose names contain "health". Whatever else
        // was drawn must be a button, so a stray sprite fails the comparison too.
        for (const std::string& s : r.m.sprites_drawn())
            if (s != "sp_black_effect" && s.find("health") == std::string::npos) buttons.push_back(s);
        EXPECT_EQ(buttons, c.buttons) << c.lang;
        // Holding RESTART down lays its pressed image over it, at full opacity.
        r.m.step({.x = 240, .y = 140, .press = true});
        // A second step with the finger still down and no release, so the button is held without
        // its action being set going.
        r.m.step({.x = 240, .y = 140});
        // The pressed image is named after the button, for example sp_POR_restart_feedback. Entry
        // 0 is RESTART, which is why it is expected at 140.
        auto pressed = r.m.last_sprite(c.buttons[0] + "_feedback");
        ASSERT_TRUE(pressed) << c.lang;
        EXPECT_DOUBLE_EQ(pressed->alpha, 1);
        EXPECT_DOUBLE_EQ(pressed->y, 140);
        EXPECT_DOUBLE_EQ(pressed->xscale, 0.5);
    }
}

TEST(PauseMenu, WithoutALanguageOnlyTheVeilAndTheIconsShow) {
    // The empty code leaves the game without a language, so there are no words or button images to
    // choose. With no counter placed, the count is 0 and only empty hearts are allowed.
    Rig r(2, false, "");
    r.open_by_tap();
    r.m.run(25);
    EXPECT_TRUE(r.m.video.texts.empty());
    for (const std::string& s : r.m.sprites_drawn())
        EXPECT_TRUE(s == "sp_black_effect" || s == "sp_health_heart_empty") << s;
}

// The function is given the number of icons, not the level: 2 yields the row that level 4 shows, 6
// the one of level 20. A single icon sits in the middle at 240, and 0 gives an empty row.
TEST(PauseIcons, EveryStoneCountHasItsRow) {
    EXPECT_EQ(pausing::icon_positions(2), (std::vector<double>{208, 256}));
    EXPECT_EQ(pausing::icon_positions(6), (std::vector<double>{116, 164, 212, 260, 316, 364}));
    EXPECT_EQ(pausing::icon_positions(1), (std::vector<double>{240}));
    EXPECT_TRUE(pausing::icon_positions(0).empty());
}

} // namespace
