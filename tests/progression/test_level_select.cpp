// The level-select screens: tiles that read their locks from the settings file, the arrows,
// the labels in each language, and the decorations that walk and pulse.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/real.hpp"
#include "progression/level_screens.hpp"
#include "progression/level_tile.hpp"
#include "progression/select_decorations.hpp"
#include "screen_machine.hpp"

using progression_test::ScreenMachine;

namespace {

// The four screens as the game lays them out: their tiles, both arrows, a walking box.
std::vector<eng::RoomDef> select_rooms() {
    // Tiles go in before the arrows, and the shared-line test below relies on the tile acting
    // first and the arrow after it. The arrows are placed at (0, 0), yet the tests press them near
    // x 55 and x 425, so their working position does not come from the placement. The decoration
    // tests do not use this layout; they place their own boxes and slogan in otherwise empty
    // rooms.
    std::vector<eng::RoomDef> rooms = ScreenMachine::game_rooms();
    for (int level = 1; level <= 20; ++level) {
        const std::string screen = progression::select_screen_room(progression::screen_of_level(level));
        const progression::TilePlace at = progression::tile_place(level);
        ScreenMachine::place(rooms, screen, "obj_level_" + std::to_string(level), at.x, at.y);
    }
    for (int s = 1; s <= 4; ++s) {
        ScreenMachine::place(rooms, progression::select_screen_room(s), "obj_button_back");
        ScreenMachine::place(rooms, progression::select_screen_room(s), "obj_button_next");
    }
    return rooms;
}

// Finds a tile by its level among the instances of the running world, whatever its concrete kind.
// It returns null when that level has no tile there, so callers assert before using it. The
// pointer belongs to the world and must be fetched again after a room change.
progression::LevelTile* tile(ScreenMachine& m, int level) {
    for (eng::Instance* i : m.world->everything())
        if (auto* t = dynamic_cast<progression::LevelTile*>(i); t && t->level == level) return t;
    return nullptr;
}

// The cases sit on both sides of each screen's border: 6 and 7, 12 and 13, 18 and 19. Levels
// outside 1 to 20 give screen 0, which is no screen.
TEST(LevelNumbering, ScreensHoldSixLevelsAndTheLastTwo) {
    struct Case {
        int level, screen;
    };
    for (Case c : std::vector<Case>{{1, 1}, {6, 1}, {7, 2}, {12, 2}, {13, 3}, {18, 3}, {19, 4}, {20, 4}, {0, 0}, {21, 0}})
        EXPECT_EQ(progression::screen_of_level(c.level), c.screen) << "level " << c.level;
}

// tile_place gives a tile's centre, and setup turns it into edges that both belong to the button.
// Level 2 is centred at (240, 54) with size 137 by 77, so it reaches 68 to each side, from 172 to
// 308, and 38 up and down, from 16 to 92.
TEST(LevelNumbering, TilesStandWhereTheirRectanglesSay) {
    struct Case {
        int level, left, right, top, bottom;
    };
    const std::vector<Case> cases = {{1, 20, 156, 16, 92},    {2, 172, 308, 16, 92},    {3, 324, 460, 16, 92},
                                     {4, 20, 156, 101, 177},  {11, 172, 308, 101, 177}, {18, 324, 460, 101, 177},
                                     {19, 76, 212, 74, 150},  {20, 268, 404, 74, 150}};
    for (const Case& c : cases) {
        shell::GuiButton b;
        const progression::TilePlace at = progression::tile_place(c.level);
        b.setup(at.x, at.y, 137, 77);
        EXPECT_EQ(b.button_left, c.left) << "level " << c.level;
        EXPECT_EQ(b.button_right, c.right) << "level " << c.level;
        EXPECT_EQ(b.button_top, c.top) << "level " << c.level;
        EXPECT_EQ(b.button_bottom, c.bottom) << "level " << c.level;
    }
}

// Counts the lock marks in the texts of the last frame and then asks the tiles themselves, so the
// drawing and the state are checked against each other. Screen 1 shows five marks because level 1
// is open, screens 2 and 3 show six, and screen 4 shows two.
TEST(LevelSelect, FirstRunFileShowsEveryTileFromLevelTwoLocked) {
    for (const char* lang : {"ENG", "POR", "SPA"}) {
        ScreenMachine m;
        m.first_run_settings();
        m.globals.lang = shell::lang_from_code(lang);
        m.start(select_rooms(), "rm_level_select_screen_1");
        const std::string mark = std::string(lang) == "ENG" ? "LOCKED" : "BLOQUEADO";
        for (int s = 1; s <= 4; ++s) {
            m.world->goto_room(progression::select_screen_room(s));
            m.run(2); // the room changes as the first frame ends; the second draws it
            int marks = 0;
            for (const std::string& t : m.texts()) marks += t == mark;
            const int levels_here = s == 4 ? 2 : 6;
            EXPECT_EQ(marks, s == 1 ? 5 : levels_here) << lang << " screen " << s;
            // The first and last level of screen s: 7 to 12 for s = 2. For s = 4 the range would
            // be 19 to 24, so it is cut off at 20.
            for (int level = 6 * s - 5; level <= std::min(20, 6 * s); ++level) {
                ASSERT_NE(tile(m, level), nullptr) << "level " << level;
                EXPECT_EQ(tile(m, level)->open(), level == 1) << "level " << level;
            }
        }
    }
}

// An empty value means that no key is written at all, and a level without a key counts as locked.
// The value is compared with exactly 1, not tested for being nonzero, so 2 and 0.5 keep the level
// shut as well. Level 1 never gets a key here and is still open.
TEST(LevelSelect, OnlyALockKeyOfExactlyOneOpensALevel) {
    struct Case {
        const char* name;
        std::optional<double> value;
        bool open;
    };
    const std::vector<Case> cases = {
        {"unlocked", 1, true}, {"two", 2, false}, {"zero", 0, false}, {"a half", 0.5, false}, {"no key", {}, false}};
    for (const Case& c : cases) {
        ScreenMachine m;
        // Written before start(), so the key is already in the file when the tiles are created.
        if (c.value) m.set_level_key(3, *c.value);
        m.start(select_rooms(), "rm_level_select_screen_1");
        ASSERT_NE(tile(m, 3), nullptr);
        EXPECT_EQ(tile(m, 3)->allow_to_play, c.open ? 1 : 0) << c.name;
        EXPECT_EQ(tile(m, 1)->open(), true) << "level 1 is open whatever the file holds";
    }
}

// A tile stores its level plus 7 in last_level: level 1 leaves 8, level 16 leaves 23 and level 20
// leaves 27. It does so for locked levels too, and only the room differs, with "_locked" added to
// its name. Level 1 goes to its normal room although its row says false, because the first-run
// file already has it open.
TEST(LevelSelect, ChoosingATileSetsLastLevelAndOpensTheLevelOrItsTwin) {
    struct Case {
        int level;
        bool unlocked;
        std::string room;
        int last_level;
    };
    const std::vector<Case> cases = {{1, false, "level_1", 8},         {2, false, "level_2_locked", 9},
                                     {7, false, "level_7_locked", 14}, {7, true, "level_7", 14},
                                     {16, false, "level_16_locked", 23}, {20, false, "level_20_locked", 27},
                                     {20, true, "level_20", 27}};
    for (const Case& c : cases) {
        ScreenMachine m;
        m.first_run_settings();
        if (c.unlocked) m.set_level_key(c.level, 1);
        m.globals.last_level = 3; // nothing a tile would leave there
        m.start(select_rooms(), progression::select_screen_room(progression::screen_of_level(c.level)));
        const progression::TilePlace at = progression::tile_place(c.level);
        m.tap(at.x, at.y);
        EXPECT_EQ(m.room_name(), c.room) << "level " << c.level;
        EXPECT_EQ(m.globals.last_level, c.last_level) << "level " << c.level;
        EXPECT_EQ(m.clicks(), 1);
    }
}

// The lower tiles end at y 177, and the arrows' area takes in that same line, so one release
// reaches both. At x 20 on screen 1 the tile of level 4 sets last_level to 11 and asks for its
// level's room; then the arrow asks for the main menu, and the later request wins. The x values
// include the outer edges of the tiles, 20 and 460, which still count as inside.
TEST(LevelSelect, AReleaseOnTheSharedLineActsOnTileAndArrowAlike) {
    struct Case {
        const char* screen;
        double x;
        int last_level;   // the tile acted
        const char* room; // the arrow acted after it
    };
    const std::vector<Case> cases = {{"rm_level_select_screen_1", 20, 11, "rm_main_menu"},
                                     {"rm_level_select_screen_1", 109, 11, "rm_main_menu"},
                                     {"rm_level_select_screen_2", 370, 19, "rm_level_select_screen_3"},
                                     {"rm_level_select_screen_3", 460, 25, "rm_level_select_screen_4"},
                                     {"rm_level_select_screen_3", 60, 23, "rm_level_select_screen_2"}};
    for (const Case& c : cases) {
        ScreenMachine m;
        m.first_run_settings();
        m.start(select_rooms(), c.screen);
        m.step({.x = c.x, .y = 177, .press = true});
        m.step({.x = c.x, .y = 177, .release = true});
        EXPECT_EQ(m.globals.last_level, c.last_level) << c.screen << " x " << c.x;
        EXPECT_EQ(m.room_name(), c.room) << c.screen << " x " << c.x;
    }
}

// x 55 is the back arrow and x 425 the next arrow. y 220 lies below the lowest tile edge, 177, so
// no tile takes part and the single click comes from the arrow. Back on screen 1 leaves for the
// main menu, while next on screen 4 stays where it is.
TEST(LevelSelect, ArrowsPageThroughTheScreens) {
    struct Case {
        const char* screen;
        double x;
        const char* room;
    };
    const std::vector<Case> cases = {{"rm_level_select_screen_1", 55, "rm_main_menu"},
                                     {"rm_level_select_screen_2", 55, "rm_level_select_screen_1"},
                                     {"rm_level_select_screen_3", 55, "rm_level_select_screen_2"},
                                     {"rm_level_select_screen_4", 55, "rm_level_select_screen_3"},
                                     {"rm_level_select_screen_1", 425, "rm_level_select_screen_2"},
                                     {"rm_level_select_screen_2", 425, "rm_level_select_screen_3"},
                                     {"rm_level_select_screen_3", 425, "rm_level_select_screen_4"},
                                     {"rm_level_select_screen_4", 425, "rm_level_select_screen_4"}};
    for (const Case& c : cases) {
        ScreenMachine m;
        m.start(select_rooms(), c.screen);
        m.tap(c.x, 220);
        m.run(1);
        EXPECT_EQ(m.room_name(), c.room) << c.screen << " x " << c.x;
        EXPECT_EQ(m.clicks(), 1) << "every release clicks, even one that leads nowhere";
    }
}

TEST(LevelSelect, ArmedArrowsShowTheirFeedbackMirroredLikeTheArrow) {
    ScreenMachine m;
    m.start(select_rooms(), "rm_level_select_screen_2");
    m.step({.x = 425, .y = 204, .press = true});
    // No release is sent, so the button is still held in this second frame and the arrow stays
    // armed. The negative xscale checked below is what mirrors the next arrow's feedback.
    m.step({.x = 425, .y = 204});
    auto feedback = m.last_sprite("sp_nav_button_feedback");
    ASSERT_TRUE(feedback);
    EXPECT_DOUBLE_EQ(feedback->xscale, -1.5);
    EXPECT_DOUBLE_EQ(feedback->yscale, 1.5);
    EXPECT_DOUBLE_EQ(feedback->x, 425);
}

// One expected text draw. The lists below are compared index by index, so they have to be in
// drawing order.
struct Label {
    std::string font;
    double x, y;
    std::string text;
    plat::Color color;
    double alpha;
};

// The number is written twice, black at y 126 and then white at y 125, which gives it a shadow one
// unit lower. The Portuguese and Spanish words use other fonts and their own offsets from the
// tile's centre: BLOQUEADO sits at (241, 161), LOCKED at (240, 151). With an empty language code
// the tile writes nothing, not even its number.
TEST(LevelSelect, TileLabelsInEachLanguage) {
    const plat::Color grey{0x80, 0x80, 0x80}, red{0xFF, 0, 0};
    struct Case {
        const char* lang;
        std::vector<Label> labels; // of the locked tile of level 5, centred at (240, 139)
    };
    const std::vector<Case> cases = {
        {"ENG",
         {{"fnt_d3_medium", 240, 124, "LEVEL", grey, 0.5},
          {"fnt_d3_small", 240, 126, "5", plat::kBlack, 1},
          {"fnt_d3_small", 240, 125, "5", plat::kWhite, 1},
          {"fnt_d3_small", 240, 151, "LOCKED", red, 0.5}}},
        {"POR",
         {{"fnt_press_start_p2_medium_LEVEL", 242, 133, "NÍVEL", grey, 0.5},
          {"fnt_d3_small", 240, 126, "5", plat::kBlack, 1},
          {"fnt_d3_small", 240, 125, "5", plat::kWhite, 1},
          {"fnt_press_start_p2_LOCKED", 241, 161, "BLOQUEADO", red, 0.5}}},
        {"SPA",
         {{"fnt_press_start_p2_medium_LEVEL", 242, 133, "NIVEL", grey, 0.5},
          {"fnt_d3_small", 240, 126, "5", plat::kBlack, 1},
          {"fnt_d3_small", 240, 125, "5", plat::kWhite, 1},
          {"fnt_press_start_p2_LOCKED", 241, 161, "BLOQUEADO", red, 0.5}}},
        {"", {}},
    };
    for (const Case& c : cases) {
        ScreenMachine m;
        m.first_run_settings();
        m.globals.lang = shell::lang_from_code(c.lang);
        std::vector<eng::RoomDef> rooms = ScreenMachine::game_rooms();
        // The tile is alone in the room, so every recorded text is its own. It is placed at (0, 0)
        // but its labels are expected around (240, 139): a tile takes its place from its level,
        // not from the room.
        ScreenMachine::place(rooms, "rm_level_select_screen_1", "obj_level_5");
        m.start(rooms, "rm_level_select_screen_1");
        m.run(1);
        // Asserted rather than expected, because the loop below indexes the recorded texts by the
        // length of the expected list.
        ASSERT_EQ(m.video.texts.size(), c.labels.size()) << c.lang;
        for (std::size_t i = 0; i < c.labels.size(); ++i) {
            const progression_test::DrawnText& t = m.video.texts[i];
            const Label& want = c.labels[i];
            EXPECT_EQ(m.font_name(t.font), want.font) << c.lang << " " << want.text;
            EXPECT_EQ(t.text, want.text) << c.lang;
            EXPECT_DOUBLE_EQ(t.x, want.x) << c.lang << " " << want.text;
            EXPECT_DOUBLE_EQ(t.y, want.y) << c.lang << " " << want.text;
            EXPECT_EQ(t.style.color, want.color) << c.lang << " " << want.text;
            EXPECT_DOUBLE_EQ(t.style.alpha, want.alpha) << c.lang << " " << want.text;
            EXPECT_EQ(t.style.halign, plat::HAlign::Center);
            EXPECT_EQ(t.style.valign, plat::VAlign::Middle);
        }
    }
}

// Screen 2 holds levels 7 to 12. The key for level 9 replaces the 0 from the first-run file, which
// leaves five locked tiles.
TEST(LevelSelect, AnOpenTileHasNoLockedMark) {
    ScreenMachine m;
    m.first_run_settings();
    m.set_level_key(9, 1);
    m.globals.lang = shell::lang_from_code("ENG");
    m.start(select_rooms(), "rm_level_select_screen_2");
    m.run(1);
    const std::vector<std::string> texts = m.texts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "LOCKED"), 5);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "9"), 2) << "shadow and number";
}

// The backdrop covers the view, so it has to be drawn first and only once; a second one from a
// later tile would paint over the tiles before it. The first tiles are those of levels 1, 7, 13
// and 19.
TEST(LevelSelect, TheFirstTileLaysTheBackdropUnderEverything) {
    for (int s = 1; s <= 4; ++s) {
        ScreenMachine m;
        m.start(select_rooms(), progression::select_screen_room(s));
        m.run(1);
        const std::vector<std::string> drawn = m.sprites_drawn();
        ASSERT_FALSE(drawn.empty());
        EXPECT_EQ(drawn.front(), "sp_dark_background") << "screen " << s;
        EXPECT_EQ(std::count(drawn.begin(), drawn.end(), "sp_dark_background"), 1) << "screen " << s;
        // Each tile: glow, then its image at a tenth of its size.
        EXPECT_EQ(drawn[1], "sp_level_button_glow");
        auto image = m.last_sprite("sp_level_button");
        ASSERT_TRUE(image);
        EXPECT_DOUBLE_EQ(image->xscale, 0.1);
    }
}

// (240, 54) is the centre of level 2's tile. The frame before the press shows that the feedback is
// absent while nothing is held, and the second step keeps the button down without releasing it.
TEST(LevelSelect, ThePressedTileShowsItsFeedback) {
    ScreenMachine m;
    m.start(select_rooms(), "rm_level_select_screen_1");
    m.run(1);
    EXPECT_FALSE(m.last_sprite("sp_level_feedback"));
    m.step({.x = 240, .y = 54, .press = true});
    m.step({.x = 240, .y = 54});
    auto feedback = m.last_sprite("sp_level_feedback");
    ASSERT_TRUE(feedback);
    EXPECT_DOUBLE_EQ(feedback->x, 240);
    EXPECT_DOUBLE_EQ(feedback->y, 54);
    EXPECT_DOUBLE_EQ(feedback->xscale, 0.1);
}

// --- Decorations ---

TEST(SelectDecorations, TheWalkingBoxStartsAgainOffTheLeftEdge) {
    // The box ignores where the room places it, (300, 10), and starts at (-6, 240). It moves one
    // unit a frame, so frame 606 brings it to 600, where a new instance takes over. The serial
    // tells the two apart, and the box is looked up again after each run because the old pointer
    // does not survive the change.
    ScreenMachine m;
    std::vector<eng::RoomDef> rooms = ScreenMachine::game_rooms();
    ScreenMachine::place(rooms, "rm_level_select_screen_1", "obj_box_level_select_screen", 300, 10);
    m.start(rooms, "rm_level_select_screen_1");
    auto* box = m.world->first<progression::obj_box_level_select_screen>();
    ASSERT_NE(box, nullptr);
    EXPECT_DOUBLE_EQ(box->x, -6);
    EXPECT_DOUBLE_EQ(box->y, 240);
    const std::uint64_t first = box->serial();
    m.run(605); // -6 + 605 = 599
    box = m.world->first<progression::obj_box_level_select_screen>();
    EXPECT_EQ(box->serial(), first);
    m.run(1); // at 600 it is drawn one last time and gives way
    box = m.world->first<progression::obj_box_level_select_screen>();
    ASSERT_NE(box, nullptr);
    EXPECT_NE(box->serial(), first);
    EXPECT_DOUBLE_EQ(box->x, -6);
    EXPECT_EQ(m.world->count(m.world->kind_of<progression::obj_box_level_select_screen>()), 1);
    EXPECT_EQ(m.world->count(m.world->kind_of<progression::obj_box_eye_animation_level_select_screen>()), 1)
        << "the eyes outlive their box";
}

// After 10 frames the box has gone from -6 to 4, while the eyes are at 3, the place the box had
// before its last move. The flip of image_xscale is set from outside and reaches the eyes one
// frame later, which shows that they copy it each frame instead of once.
TEST(SelectDecorations, TheEyesSitOneUnitLowerAndFaceTheBoxsWay) {
    ScreenMachine m;
    std::vector<eng::RoomDef> rooms = ScreenMachine::game_rooms();
    ScreenMachine::place(rooms, "rm_level_select_screen_1", "obj_box_level_select_screen");
    m.start(rooms, "rm_level_select_screen_1");
    m.run(10);
    auto* box = m.world->first<progression::obj_box_level_select_screen>();
    auto* eyes = m.world->first<progression::obj_box_eye_animation_level_select_screen>();
    ASSERT_TRUE(box && eyes);
    // The eyes take the box's place in the frame stage, before the box moves on.
    EXPECT_DOUBLE_EQ(eyes->x, box->x - 1);
    EXPECT_DOUBLE_EQ(eyes->y, 241);
    EXPECT_DOUBLE_EQ(eyes->image_xscale, 1);
    box->image_xscale = -1;
    m.run(1);
    EXPECT_DOUBLE_EQ(eyes->image_xscale, -1);
}

// Starting at -7 with one unit a frame, the box needs 446 frames to reach 439. There
// change_direction goes from 1 to 0 and the sideways speed gives way to a fall of 2 a frame. The
// 55 frames after that bring y to 350, where a new box begins at (-7, 240) with change_direction
// back at 1.
TEST(SelectDecorations, TheSecondBoxDropsAtX439AndStartsAgainBelowTheScreen) {
    ScreenMachine m;
    std::vector<eng::RoomDef> rooms = ScreenMachine::game_rooms();
    ScreenMachine::place(rooms, "rm_level_select_screen_4", "obj_box_main_menu_4");
    m.start(rooms, "rm_level_select_screen_4");
    auto* box = m.world->first<progression::obj_box_main_menu_4>();
    ASSERT_NE(box, nullptr);
    const std::uint64_t first = box->serial();
    m.run(446); // x reaches 439 and the turn is drawn
    EXPECT_DOUBLE_EQ(box->x, 439);
    EXPECT_EQ(box->change_direction, 0);
    EXPECT_DOUBLE_EQ(box->hspeed, 0);
    EXPECT_DOUBLE_EQ(box->vspeed, 2);
    m.run(55); // y 240 + 2 x 55 = 350
    box = m.world->first<progression::obj_box_main_menu_4>();
    ASSERT_NE(box, nullptr);
    EXPECT_NE(box->serial(), first);
    EXPECT_DOUBLE_EQ(box->x, -7);
    EXPECT_DOUBLE_EQ(box->y, 240);
    EXPECT_EQ(box->change_direction, 1);
}

// The scale first climbs to about 0.9 and from then on swings between about 0.8 and 0.9. The
// vertical scale stays 0.2 above the horizontal one in every frame, so it peaks near 1.1.
TEST(SelectDecorations, TheSloganGrowsOnceThenBreathesBetweenItsLimits) {
    ScreenMachine m;
    std::vector<eng::RoomDef> rooms = ScreenMachine::game_rooms();
    ScreenMachine::place(rooms, "rm_level_select_screen_4", "obj_text_vertically_scrolling_levels");
    m.start(rooms, "rm_level_select_screen_4");
    auto* slogan = m.world->first<progression::obj_text_vertically_scrolling_levels>();
    ASSERT_NE(slogan, nullptr);
    double lowest_after_peak = 10, highest = 0;
    bool peaked = false;
    for (int f = 0; f < 600; ++f) {
        m.run(1);
        highest = std::max(highest, slogan->initial_xscale);
        if (eng::rge(slogan->initial_xscale, 0.9)) peaked = true;
        // The minimum is tracked only after the peak, since the smaller scales of the first growth
        // would otherwise count as the lower limit. The tolerance in the checks below allows a
        // small step past either limit.
        if (peaked) lowest_after_peak = std::min(lowest_after_peak, slogan->initial_xscale);
        ASSERT_NEAR(slogan->initial_yscale - slogan->initial_xscale, 0.2, 1e-9);
    }
    EXPECT_TRUE(peaked);
    EXPECT_NEAR(highest, 0.9, 0.0031);
    EXPECT_NEAR(lowest_after_peak, 0.8, 0.0031);
}

TEST(SelectDecorations, TheSloganIsSlantedWithAShadowDownAndRight) {
    ScreenMachine m;
    // The slogan writes with whatever font the shared pen holds. No tile stands in this room to
    // set one, so the test does it before the first frame.
    m.globals.pen.font = m.assets.font("fnt_d3_small"); // the font a screen's tiles leave set
    std::vector<eng::RoomDef> rooms = ScreenMachine::game_rooms();
    ScreenMachine::place(rooms, "rm_level_select_screen_4", "obj_text_vertically_scrolling_levels");
    m.start(rooms, "rm_level_select_screen_4");
    m.run(1);
    // Two lines, each drawn as shadow and then text, make four draws: 0 and 2 are the shadows, 1
    // and 3 the words. The order matters, because a shadow drawn later would cover its own line.
    ASSERT_EQ(m.video.texts.size(), 4u);
    const auto& shadow = m.video.texts[0];
    const auto& text = m.video.texts[1];
    EXPECT_EQ(text.text, "Unique Vertically");
    EXPECT_EQ(m.video.texts[3].text, "Scrolling Levels!");
    EXPECT_DOUBLE_EQ(text.x, 251);
    EXPECT_DOUBLE_EQ(text.y, 146);
    EXPECT_DOUBLE_EQ(text.style.angle, 30);
    EXPECT_EQ(text.style.color, (plat::Color{68, 141, 125}));
    EXPECT_EQ(text.style.halign, plat::HAlign::Center);
    EXPECT_EQ(shadow.style.color, plat::kBlack);
    // Both offsets are positive, which means right and down, and together they make a distance of
    // about one unit.
    EXPECT_NEAR(shadow.x - text.x, 0.77, 0.01);
    EXPECT_NEAR(shadow.y - text.y, 0.64, 0.01);
    // The pen is shared through the globals, so an alignment or colour left behind would carry
    // over into whatever is drawn next without setting its own.
    EXPECT_EQ(m.globals.pen.halign, plat::HAlign::Left) << "the alignment across goes back to left";
    EXPECT_EQ(m.globals.pen.color, plat::kWhite);
}

} // namespace
