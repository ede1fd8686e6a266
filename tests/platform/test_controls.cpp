// The player's controls and options.ini: binding a key moves it rather than doubling it, a
// hand-edited file is settled, and a file in any state gives options to play with.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/controls.hpp"
#include "platform/player_options.hpp"
#include "support/game_harness.hpp"

using plat::Action;
using plat::Controls;
using plat::KeyCode;
using plat::PadButton;
namespace kc = plat::keycode;

namespace {

// Every action that some key or button does, once per key: nothing does two things.
void expect_each_key_once(const Controls& c) {
    std::vector<KeyCode> keys;
    std::vector<PadButton> pads;
    for (int a = 0; a < plat::kActionCount; ++a) {
        const plat::ActionBinding& b = c.of(static_cast<Action>(a));
        // The first slot must be filled for every action; the second slot and the pad button may
        // be empty.
        EXPECT_NE(b.keys[0], 0) << plat::action_name(static_cast<Action>(a)) << " has a key";
        for (KeyCode k : b.keys) {
            // Zero marks an empty slot, so it may turn up under many actions without counting as a
            // double.
            if (k == 0) continue;
            EXPECT_EQ(std::count(keys.begin(), keys.end(), k), 0) << "key " << plat::keycode_name(k) << " bound twice";
            keys.push_back(k);
        }
        if (b.pad) {
            EXPECT_EQ(std::count(pads.begin(), pads.end(), *b.pad), 0) << plat::pad_button_name(*b.pad);
            pads.push_back(*b.pad);
        }
    }
}

// Starts from an all-false array, so the result holds just what this one key raises. It comes out
// in the order of the Key enum, and expected lists must be written in that order.
std::vector<plat::Key> raised_by(const Controls& c, KeyCode code) {
    bool keys[plat::kKeyCount] = {};
    c.raise_from_key(code, keys);
    std::vector<plat::Key> out;
    for (int k = 0; k < plat::kKeyCount; ++k)
        if (keys[k]) out.push_back(static_cast<plat::Key>(k));
    return out;
}

TEST(Controls, BindingAKeyTakenByAnotherActionSwapsThem) {
    struct Case {
        const char* name;
        Action action;
        int slot;
        KeyCode code;
        plat::ActionBinding mine, other;
        Action other_action;
    };
    // A taken key is exchanged for whatever the receiving slot held. Jump starts with the up arrow
    // and Left with the left arrow, so giving Jump the left arrow hands Left the up arrow. Jump's
    // second slot starts empty, so when it takes Escape from Back, Back's second slot becomes 0.
    // In the free-key case Left is only a bystander that must not change.
    const std::vector<Case> cases = {
        {"a free key", Action::Jump, 0, 'w', {{'w', 0}, PadButton::A}, {{kc::kLeft, 0}, PadButton::DpadLeft}, Action::Left},
        {"left's arrow to jump: left gets the up arrow", Action::Jump, 0, kc::kLeft,
         {{kc::kLeft, 0}, PadButton::A}, {{kc::kUp, 0}, PadButton::DpadLeft}, Action::Left},
        {"back's second key to jump's second slot: back keeps its first", Action::Jump, 1, kc::kEscape,
         {{kc::kUp, kc::kEscape}, PadButton::A}, {{kc::kBackspace, 0}, PadButton::B}, Action::Back},
        {"the key already in the other slot: the slots trade", Action::Back, 0, kc::kEscape,
         {{kc::kEscape, kc::kBackspace}, PadButton::B}, {{kc::kLeft, 0}, PadButton::DpadLeft}, Action::Left},
    };
    for (const Case& c : cases) {
        // Fresh controls for each case, since the expected swaps are worked out from the default
        // bindings.
        Controls controls;
        controls.bind_key(c.action, c.slot, c.code);
        EXPECT_EQ(controls.of(c.action), c.mine) << c.name;
        EXPECT_EQ(controls.of(c.other_action), c.other) << c.name;
        expect_each_key_once(controls);
    }
    // Pad buttons swap by the same rule: Climb starts on X and Jump on A, so they trade.
    Controls pads;
    pads.bind_pad(Action::Climb, PadButton::A);
    EXPECT_EQ(pads.of(Action::Climb).pad, PadButton::A);
    EXPECT_EQ(pads.of(Action::Jump).pad, PadButton::X) << "jump takes the button climb gave up";
}

TEST(Controls, AKeyRaisesItsActionAndTheKeysThatAreNoAction) {
    Controls c;
    // The up arrow is now bound to no action, which separates what a binding raises from what a
    // key raises by itself.
    c.bind_key(Action::Jump, 0, 'w');
    EXPECT_EQ(raised_by(c, 'w'), std::vector<plat::Key>{plat::Key::Up});
    EXPECT_EQ(raised_by(c, kc::kUp), std::vector<plat::Key>{plat::Key::MenuUp}) << "the arrow still walks menus";
    EXPECT_EQ(raised_by(c, kc::kEscape), (std::vector<plat::Key>{plat::Key::Back, plat::Key::Escape}));
    EXPECT_EQ(raised_by(c, 'r'), (std::vector<plat::Key>{plat::Key::R, plat::Key::Restart}))
        << "the developer's R stays beside the restart action";
    EXPECT_EQ(raised_by(c, kc::kEnter), std::vector<plat::Key>{plat::Key::Enter});
    EXPECT_TRUE(raised_by(c, 'q').empty());
}

TEST(Controls, KeyNamesReadBackToTheirCodes) {
    // The trip goes from name to code and back, so each name here must be the exact spelling that
    // keycode_name gives.
    for (const char* name : {"w", "7", "left", "space", "escape", "backspace", "f1", "f12", "lshift", "keypad_enter"})
        EXPECT_EQ(plat::keycode_name(plat::keycode_from_name(name)), name);
    // Zero is the answer for an unknown name, the same value as an empty slot. The f names probe
    // both ends of the range, a leading zero and a number too long for any integer type.
    for (const char* bad : {"", "ww", "f13", "f0", "f012", "f100000000000000000000000000000", "shift"}) EXPECT_EQ(plat::keycode_from_name(bad), 0) << bad;
    EXPECT_EQ(plat::keycode_from_name("W"), 'w');
}

class OptionsFile : public ::testing::Test {
protected:
    void write(const std::string& text) {
        // Binary mode keeps the bytes as given, and the temporary stream closes at the end of the
        // statement, so the text is on disk before load() runs.
        std::ofstream(dir.path() / plat::kOptionsFileName, std::ios::binary) << text;
    }
    plat::LoadedOptions load() {
        // A new store for each load, so the values come from the file and not from the store that
        // saved them.
        plat::IniStore store(dir.path(), plat::kOptionsFileName);
        return plat::load_options(store);
    }
    testing_support::TempDir dir;
};

TEST_F(OptionsFile, WhatIsSavedLoadsTheSameAndStaysOutOfTheProgressFile) {
    plat::PlayerOptions o;
    o.music = 30;
    // Zero is a real setting here: if it were taken for a missing value, it would come back as
    // 100, the fallback seen in the next test.
    o.effects = 0;
    o.fullscreen = true;
    o.scale = 3;
    o.touch_keys = plat::TouchKeys::Never;
    o.controls.bind_key(Action::Jump, 0, 'w');
    o.controls.bind_key(Action::Jump, 1, kc::kSpace);
    o.controls.bind_pad(Action::Restart, PadButton::Y);
    plat::IniStore store(dir.path(), plat::kOptionsFileName);
    ASSERT_TRUE(plat::save_options(store, o));
    const plat::LoadedOptions back = load();
    EXPECT_FALSE(back.unreadable);
    EXPECT_EQ(back.options, o);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "MBR_DATA.ini"));
}

TEST_F(OptionsFile, EachBadKeyFallsBackAloneAndAKeyBoundTwiceIsSettled) {
    // 119 is 'w' and 97 is 'a'. Jump's line comes first in the file, yet Left keeps w, so the
    // order of the actions decides and not the order of the lines. Climb and Back both ask for
    // button 1, which is B, and Climb keeps it. The loudness 35 lies halfway between the steps 30
    // and 40 and goes up.
    write("[audio]\nmusic=35\neffects=loud\n"
          "[display]\nfullscreen=2\nscale=2\n"
          "[touch]\nkeys=1\n"
          "[controls]\njump_key1=119\nleft_key1=119\nleft_key2=97\nclimb_pad=1\nback_pad=1\nrestart_key1=-5\n");
    const plat::LoadedOptions l = load();
    const plat::PlayerOptions& o = l.options;
    EXPECT_FALSE(l.unreadable);
    EXPECT_EQ(o.music, 40) << "a hand-written loudness is read as the nearest step";
    EXPECT_EQ(o.effects, 100);
    EXPECT_FALSE(o.fullscreen);
    EXPECT_EQ(o.scale, 2);
    EXPECT_EQ(o.touch_keys, plat::TouchKeys::Always);
    EXPECT_EQ(o.controls.of(Action::Left).keys, (std::array<KeyCode, 2>{'w', 'a'})) << "the first action keeps w";
    EXPECT_EQ(o.controls.of(Action::Jump).keys[0], kc::kUp) << "jump, left with no key, gets its own back";
    EXPECT_EQ(o.controls.of(Action::Climb).pad, PadButton::B);
    EXPECT_EQ(o.controls.of(Action::Restart).keys[0], 'r');
    expect_each_key_once(o.controls);
}

TEST_F(OptionsFile, AGarbageFileIsToldApartFromAMissingOne) {
    struct Case {
        const char* name;
        std::optional<std::string> text;
        bool unreadable;
    };
    // A file counts as unreadable when it exists but yields no known key; one good key among junk
    // is enough to make it readable. The noise is given its length of 10 because it holds zero
    // bytes, and a plain C string would stop after the first six.
    const std::vector<Case> cases = {
        {"no file", std::nullopt, false},
        {"binary noise", std::string("\x7f\x45\x4c\x46\x02\x01\0\0\xff\xfe", 10), true},
        {"sections of nothing we know", "[audio]\nbass=3\n[video]\nmode=x\n", true},
        {"one good key", "junk junk\n[audio]\nmusic=50\n", false},
    };
    for (const Case& c : cases) {
        // All cases share one folder, so the file of the case before must go first, or the case
        // without a file would read it.
        std::filesystem::remove(dir.path() / plat::kOptionsFileName);
        if (c.text) write(*c.text);
        const plat::LoadedOptions l = load();
        EXPECT_EQ(l.unreadable, c.unreadable) << c.name;
        if (c.unreadable) {
            EXPECT_EQ(l.options, plat::PlayerOptions{}) << c.name;
        }
    }
}

} // namespace
