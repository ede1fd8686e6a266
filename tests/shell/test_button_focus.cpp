// The keyboard focus over screen buttons: where the arrows take it, when it shows, how a
// choice acts, and the frame it draws, on tiny screens of plain buttons.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/world.hpp"
#include "platform/print_key.hpp"
#include "shell/register.hpp"
#include "shell/black_effect.hpp"
#include "shell/button_focus.hpp"
#include "shell/globals.hpp"
#include "shell/gui_button.hpp"
#include "support/null_services.hpp"

using plat::Key;
using shell::FocusMove;
using shell::FocusRect;

namespace {

// --- Where the arrows go ---

// A rectangle by its middle and size, as screens set their buttons up.
FocusRect around(int x, int y, int w, int h) {
    shell::GuiButton b;
    b.setup(x, y, w, h);
    return b.focus_rect();
}

// The main menu's buttons where they stand: the play area, the side column, the other game.
const std::map<std::string, FocusRect> kMenu = {
    {"play", around(240, 169, 230, 170)}, {"sound", around(440, 41, 50, 40)},
    {"language", around(440, 87, 50, 40)}, {"info", around(440, 133, 50, 40)},
    {"share", around(440, 179, 50, 40)},
};

// The first select screen: two rows of three tiles over the two arrows.
const std::map<std::string, FocusRect> kSelect = {
    {"tile 1", around(88, 54, 137, 77)},  {"tile 2", around(240, 54, 137, 77)},
    {"tile 3", around(392, 54, 137, 77)}, {"tile 4", around(88, 139, 137, 77)},
    {"tile 5", around(240, 139, 137, 77)}, {"tile 6", around(392, 139, 137, 77)},
    {"back", around(55, 204, 110, 55)},   {"next", around(425, 204, 110, 55)},
};

// The foot of the options panel: the on-screen keys' switch, RESET and BACK.
const std::map<std::string, FocusRect> kOptions = {
    {"touch keys", around(170, 168, 70, 18)}, {"reset", around(352, 226, 200, 18)}, {"back", around(90, 240, 100, 20)},
};

std::string step(const std::map<std::string, FocusRect>& screen, const std::string& from, FocusMove move) {
    std::vector<FocusRect> rects;
    std::vector<std::string> names;
    for (const auto& [name, r] : screen) {
        names.push_back(name);
        rects.push_back(r);
    }
    const int i = shell::next_focus(screen.at(from), move, rects);
    return i < 0 ? "(stays)" : names[static_cast<std::size_t>(i)];
}

TEST(FocusGeometry, ArrowsGoToTheNearestButtonThatWayRowOrColumnFirst) {
    struct Case {
        const std::map<std::string, FocusRect>* screen;
        const char* from;
        FocusMove move;
        const char* to;
    };
    const std::vector<Case> cases = {
        {&kSelect, "tile 1", FocusMove::Right, "tile 2"},
        {&kSelect, "tile 2", FocusMove::Left, "tile 1"},
        {&kSelect, "tile 1", FocusMove::Down, "tile 4"},
        {&kSelect, "tile 5", FocusMove::Up, "tile 2"},
        {&kSelect, "tile 4", FocusMove::Down, "back"},
        {&kSelect, "tile 6", FocusMove::Down, "next"},
        {&kSelect, "next", FocusMove::Up, "tile 6"},
        // The arrows' row touches the lower tiles' by one unit: that is not one row.
        {&kSelect, "back", FocusMove::Right, "next"},
        {&kSelect, "back", FocusMove::Up, "tile 4"},
        // Nothing within 45 degrees: the nearest that lies that way at all, so the arrows far
        // off to the sides are still in reach.
        {&kSelect, "tile 5", FocusMove::Down, "next"},
        {&kSelect, "tile 3", FocusMove::Right, "next"},
        {&kSelect, "tile 1", FocusMove::Left, "back"},
        {&kSelect, "tile 1", FocusMove::Up, "(stays)"},
        // The options' on-screen keys, with BACK below just past 45 degrees and RESET further.
        {&kOptions, "touch keys", FocusMove::Down, "back"},
        {&kOptions, "back", FocusMove::Up, "touch keys"},
        // The side column: into it at the nearest height, along it, and back out.
        {&kMenu, "play", FocusMove::Right, "share"},
        {&kMenu, "share", FocusMove::Up, "info"},
        {&kMenu, "sound", FocusMove::Down, "language"},
        {&kMenu, "language", FocusMove::Left, "play"},
        {&kMenu, "sound", FocusMove::Left, "play"},
        {&kMenu, "play", FocusMove::Up, "info"},
        {&kMenu, "share", FocusMove::Down, "(stays)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(step(*c.screen, c.from, c.move), c.to) << "from " << c.from << " " << static_cast<int>(c.move);
}

TEST(FocusGeometry, AScreenStartsOnItsLargestButtonFirstInReadingOrderAmongEquals) {
    const FocusRect small = around(440, 41, 50, 40), big = around(240, 169, 230, 170);
    const std::vector<FocusRect> menu = {small, big};
    EXPECT_EQ(shell::first_focus(menu), 1);
    // The pause menu's three equal buttons, listed out of order: the top one.
    const std::vector<FocusRect> pause = {around(240, 140, 190, 48), around(240, 188, 190, 48), around(240, 92, 190, 48)};
    EXPECT_EQ(shell::first_focus(pause), 2);
    // Equal and side by side: the left one.
    const std::vector<FocusRect> row = {around(300, 50, 20, 20), around(100, 50, 20, 20)};
    EXPECT_EQ(shell::first_focus(row), 1);
    EXPECT_EQ(shell::first_focus({}), -1);
}

// --- A screen of buttons in a world ---

// The frame round a focused button is drawn as rectangles, over every button's sprite.
using FrameVideo = testing_support::RecordingVideo;

// A plain button that counts its acts and draws one sprite.
struct TFocusButton : shell::ScreenButton {
    int acted = 0;
    void on_create() override { look.sprite = world().assets().sprite("sp_t_button"); }
    void act() override { ++acted; }
};

struct Input {
    std::vector<Key> down, up;
    double x = -1, y = -1;
    bool press = false, release = false;
};

class FocusScreen : public ::testing::Test {
protected:
    void SetUp() override {
        globals = shell::Globals{};
        m.audio.stop_all();
        world.reset(); // the test may set up again: a fresh world over fresh kinds
        kinds = eng::KindRegistry{};
        shell::register_kinds(kinds);
        kinds.add<TFocusButton>("t_focus_button").depth(-5);
        m.add_sprite("sp_t_button", 10, 10);
        m.add_built_sprite("sp_black_effect");
        click = m.add_sound("snd_button_pressed");
        std::vector<eng::RoomDef> rooms(2);
        rooms[0].name = "screen";
        rooms[1].name = "other";
        video.display_w = 480;
        video.display_h = 270;
        world = std::make_unique<eng::World>(m.services(), rooms, kinds);
        world->set_user(&globals);
        world->start(0);
        // A column of three, with a small one beside the middle.
        top = add(240, 60, 160, 40);
        middle = add(240, 130, 160, 40);
        bottom = add(240, 200, 160, 40);
        side = add(420, 130, 40, 40);
    }

    TFocusButton* add(int x, int y, int w, int h) {
        auto* b = world->create<TFocusButton>(0, 0);
        b->button.setup(x, y, w, h);
        return b;
    }

    // One frame: keys go down and up, the pointer stands at (x, y) and maybe goes down or up.
    void frame(const Input& f = {}) {
        plat::Input& in = m.input;
        in.begin_frame();
        for (Key k : f.down) in.set_raw_key(k, true);
        for (Key k : f.up) in.set_raw_key(k, false);
        in.set_pointer(f.x, f.y);
        if (f.press) in.pointer_button(true);
        if (f.release) in.pointer_button(false);
        in.derive();
        world->step();
    }
    // A key pressed in one frame and let go in the next.
    void key(Key k, double x = -1, double y = -1) {
        frame({.down = {k}, .x = x, .y = y});
        frame({.up = {k}, .x = x, .y = y});
    }
    std::optional<FocusRect> shown() { return shell::button_focus(*world)->shown(*world); }
    FocusRect rect(const TFocusButton* b) const { return b->button.focus_rect(); }
    int clicks() const { return static_cast<int>(std::count(m.audio.played.begin(), m.audio.played.end(), click)); }
    int acts() const { return top->acted + middle->acted + bottom->acted + side->acted; }

    testing_support::RecordingMachine m;
    FrameVideo& video = m.video;
    shell::Globals globals;
    eng::KindRegistry kinds; // outlives the world that reads it
    std::unique_ptr<eng::World> world;
    TFocusButton *top = nullptr, *middle = nullptr, *bottom = nullptr, *side = nullptr;
    int click = -1;
};

TEST_F(FocusScreen, NothingShowsUntilAKeyAndTheFirstKeyOnlyShowsWhereTheFocusStands) {
    for (int f = 0; f < 10; ++f) frame();
    EXPECT_EQ(shown(), std::nullopt);
    EXPECT_TRUE(video.rects.empty());
    for (Key k : {Key::Down, Key::Enter, Key::Space, Key::Right}) {
        SCOPED_TRACE(std::string(plat::key_name(k)));
        SetUp();
        frame();
        key(k);
        EXPECT_EQ(shown(), rect(top)) << "the largest, topmost button";
        EXPECT_EQ(acts(), 0);
        EXPECT_EQ(clicks(), 0);
        EXPECT_FALSE(video.rects.empty());
    }
    // Other keys are not for the menus' focus...
    SetUp();
    for (Key k : {Key::L, Key::Escape}) key(k);
    EXPECT_EQ(shown(), std::nullopt);
    // ...but the back key is a key player's: what it opens shows its focus at once.
    key(Key::Back);
    EXPECT_EQ(shown(), rect(top));
    EXPECT_EQ(acts(), 0);
}

TEST_F(FocusScreen, EnterOrSpaceChoosesTheFocusedButtonOnceWithItsClick) {
    for (Key choose : {Key::Enter, Key::Space}) {
        SCOPED_TRACE(std::string(plat::key_name(choose)));
        SetUp();
        frame();
        key(Key::Down); // shows the focus on the top button
        key(Key::Down);
        ASSERT_EQ(shown(), rect(middle));
        frame({.down = {choose}});
        EXPECT_EQ(middle->acted, 1) << "in the frame the key goes down, as a tap acts on its release";
        EXPECT_EQ(acts(), 1);
        EXPECT_EQ(clicks(), 1);
        for (int f = 0; f < 20; ++f) frame(); // held: one choice only
        frame({.up = {choose}});
        EXPECT_EQ(acts(), 1);
        EXPECT_EQ(shown(), rect(middle)) << "the focus stays where it acted";
    }
}

TEST_F(FocusScreen, WithTheSoundOffAChoiceActsWithoutAClick) {
    globals.sound = 0;
    frame();
    key(Key::Enter);
    key(Key::Enter);
    EXPECT_EQ(top->acted, 1);
    EXPECT_EQ(clicks(), 0);
}

TEST_F(FocusScreen, ArrowsWalkTheButtonsAndStopAtTheEdge) {
    frame();
    key(Key::Up); // shows the focus
    const std::vector<std::pair<Key, TFocusButton*>> walk = {
        {Key::Up, top},      {Key::Down, middle}, {Key::Right, side}, {Key::Right, side},
        {Key::Left, middle}, {Key::Right, side},
        {Key::Down, bottom}, // off to the side, but the nearest below
        {Key::Down, bottom}, {Key::Up, middle},
    };
    for (const auto& [k, expected] : walk) {
        key(k);
        EXPECT_EQ(shown(), rect(expected)) << "after " << plat::key_name(k);
    }
    EXPECT_EQ(acts(), 0);
}

TEST_F(FocusScreen, ThePointerHidesTheFocusAndTheNextKeyFindsItWhereItWas) {
    struct Case {
        const char* name;
        Input pointer;
        bool hides;
    };
    const std::vector<Case> cases = {
        {"the mouse moves", {.x = 20, .y = 20}, true},
        {"a press outside every button", {.x = -1, .y = -1, .press = true}, true},
        {"the mouse resting where it was", {.x = -1, .y = -1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        frame();
        key(Key::Down);
        key(Key::Down);
        ASSERT_EQ(shown(), rect(middle));
        frame(c.pointer);
        frame({.x = c.pointer.x, .y = c.pointer.y, .release = c.pointer.press});
        EXPECT_EQ(shown().has_value(), !c.hides);
        if (c.hides) {
            EXPECT_TRUE(video.rects.empty());
        }
        key(Key::Enter, c.pointer.x, c.pointer.y);
        EXPECT_EQ(shown(), rect(middle));
        EXPECT_EQ(middle->acted, c.hides ? 0 : 1) << "a key after the pointer only shows the focus again";
    }
}

TEST_F(FocusScreen, ATapStillActsOnItsOwnButtonWhileTheFocusShows) {
    frame();
    key(Key::Down);
    ASSERT_EQ(shown(), rect(top));
    frame({.x = 420, .y = 130, .press = true});
    frame({.x = 420, .y = 130, .release = true});
    EXPECT_EQ(side->acted, 1);
    EXPECT_EQ(top->acted, 0);
    EXPECT_EQ(clicks(), 1);
    EXPECT_EQ(shown(), std::nullopt);
}

TEST_F(FocusScreen, AButtonThatIsGoneLeavesTheFocusToTheScreensFirstButton) {
    frame();
    key(Key::Down);
    key(Key::Right);
    ASSERT_EQ(shown(), rect(side));
    side->destroy();
    frame();
    EXPECT_EQ(shown(), rect(top));
    key(Key::Down);
    EXPECT_EQ(shown(), rect(middle)) << "it walks on from there at once";
}

TEST_F(FocusScreen, APanelLaidOverTheScreenGivesTheFocusBackToTheControlThatOpenedIt) {
    frame();
    key(Key::Down);
    key(Key::Right);
    ASSERT_EQ(shown(), rect(side));
    // The panel freezes the screen's buttons and brings its own.
    for (TFocusButton* b : {top, middle, bottom, side}) world->set_active(*b, false);
    TFocusButton* close = add(100, 40, 60, 20);
    TFocusButton* other = add(100, 80, 60, 20);
    frame();
    key(Key::Down);
    ASSERT_EQ(shown(), rect(other));
    close->destroy();
    other->destroy();
    for (TFocusButton* b : {top, middle, bottom, side}) world->set_active(*b, true);
    frame();
    EXPECT_EQ(shown(), rect(side));
    key(Key::Left);
    EXPECT_EQ(shown(), rect(middle)) << "it walks on from there at once";
}

TEST_F(FocusScreen, ANewRoomStartsOnItsFirstButtonAndTheFirstFrameTakesNoKey) {
    frame();
    key(Key::Down);
    key(Key::Down);
    ASSERT_EQ(shown(), rect(middle));
    world->goto_room("other");
    frame();
    // The new room holds a button exactly where the old middle one stood, and a larger one.
    TFocusButton* same_place = add(240, 130, 160, 40);
    TFocusButton* large = add(240, 220, 300, 60);
    frame({.down = {Key::Enter}}); // on the first frame its buttons enroll
    EXPECT_EQ(same_place->acted + large->acted, 0);
    EXPECT_EQ(shown(), rect(large));
    frame({.up = {Key::Enter}});
    key(Key::Enter);
    EXPECT_EQ(large->acted, 1);
    EXPECT_EQ(same_place->acted, 0);
}

TEST_F(FocusScreen, TheFrameLiesOverEverythingAroundTheButtonAndFadesWithTheVeil) {
    frame();
    key(Key::Down);
    ASSERT_EQ(video.rects.size(), 8u) << "a dark ring and a white ring, four sides each";
    EXPECT_EQ(video.sprites_after_rects, 0) << "drawn after every button";
    // The white ring stands two units clear of the button: top at 40 - 2, left at 160 - 2.
    const FrameVideo::Rect& white_top = video.rects[4];
    EXPECT_EQ(white_top.color, plat::kWhite);
    EXPECT_DOUBLE_EQ(white_top.r.x, 158);
    EXPECT_DOUBLE_EQ(white_top.r.y, 38);
    EXPECT_DOUBLE_EQ(white_top.r.w, 164);
    EXPECT_DOUBLE_EQ(white_top.alpha, 1);

    auto* veil = world->create<shell::obj_black_effect_out>(0, 0);
    veil->image_alpha = 0.6 + veil->step; // it lightens by one step in the frame
    frame();
    ASSERT_EQ(video.rects.size(), 8u);
    EXPECT_NEAR(video.rects[4].alpha, 0.4, 1e-9);
}

TEST_F(FocusScreen, AButtonReachingPastTheScreenIsFramedInsideIt) {
    side->button.setup(446, 19, 100, 100); // the pause sign's generous square
    frame();
    key(Key::Down);
    key(Key::Right);
    ASSERT_EQ(shown(), side->button.focus_rect());
    for (const FrameVideo::Rect& r : video.rects) {
        EXPECT_GE(r.r.x, 0);
        EXPECT_GE(r.r.y, 0);
        EXPECT_LE(r.r.x + r.r.w, 480);
        EXPECT_LE(r.r.y + r.r.h, 270);
    }
}

} // namespace
