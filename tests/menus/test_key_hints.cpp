// The keys beside the words that speak of tapping: the start caption and the pause sign show
// which key or pad button does it, to a keyboard or pad player and to nobody else.
#include <gtest/gtest.h>

#include "menu_rig.hpp"

using menus_test::MenuRig;

namespace {

struct Hint {
    plat::InputDevice device;
    const char* sprite; // nullptr: no key picture at all
};

const char* const kAllHints[] = {"sp_key_enter", "sp_pad_a", "sp_key_esc", "sp_pad_start", "sp_key_l", "sp_pad_x"};

// Which key pictures the last frame drew.
std::vector<std::string> hints_drawn(const MenuRig& rig) {
    std::vector<std::string> out;
    for (const char* h : kAllHints)
        if (rig.drawn(h)) out.push_back(h);
    return out;
}

TEST(KeyHints, TheStartCaptionShowsEnterOrAAfterTheRibbonWhileItShows) {
    for (const Hint& h : {Hint{plat::InputDevice::Keyboard, "sp_key_enter"}, Hint{plat::InputDevice::Pad, "sp_pad_a"},
                          Hint{plat::InputDevice::Mouse, nullptr}, Hint{plat::InputDevice::Touch, nullptr},
                          Hint{plat::InputDevice::None, nullptr}}) {
        MenuRig rig;
        rig.set_lang("POR");
        rig.input.set_last_device(h.device);
        rig.enter("rm_main_menu");
        rig.frames(100); // the caption shows from frame 80
        const std::vector<std::string> want = h.sprite ? std::vector<std::string>{h.sprite} : std::vector<std::string>{};
        EXPECT_EQ(hints_drawn(rig), want) << static_cast<int>(h.device);
        if (!h.sprite) continue;
        const auto* d = rig.drawn(h.sprite);
        const auto* ribbon = rig.drawn("sp_play_button");
        ASSERT_NE(ribbon, nullptr);
        EXPECT_GE(d->x, 240 + 112) << "beside the ribbon, not on it";
        EXPECT_LT(d->x, 415) << "and short of the side column";
        // It blinks with the words.
        for (int f = 0; f < 90; f += 15) {
            rig.frames(15);
            double caption = -1;
            for (const auto& t : rig.video.texts)
                if (t.text == "CLIQUE PARA COMEÇAR" && t.color == plat::kWhite) caption = t.alpha;
            const auto* now = rig.drawn(h.sprite);
            EXPECT_NEAR(now ? now->alpha : 0, std::max(caption, 0.0), 1e-9) << "frame " << 100 + f + 15;
        }
    }
}

TEST(KeyHints, ThePauseSignShowsEscapeOrStartLeftOfItselfWhileTheLevelRuns) {
    for (const Hint& h : {Hint{plat::InputDevice::Keyboard, "sp_key_esc"}, Hint{plat::InputDevice::Pad, "sp_pad_start"},
                          Hint{plat::InputDevice::Touch, nullptr}}) {
        MenuRig rig;
        rig.set_lang("ENG");
        rig.input.set_last_device(h.device);
        rig.enter("level_1");
        rig.frames(10);
        const auto* sign = rig.drawn("sp_pause_sign");
        ASSERT_NE(sign, nullptr);
        if (!h.sprite) {
            EXPECT_TRUE(hints_drawn(rig).empty());
            continue;
        }
        const auto* d = rig.drawn(h.sprite);
        ASSERT_NE(d, nullptr) << h.sprite;
        EXPECT_LT(d->x, sign->x - 14) << "left of the sign";
        EXPECT_GT(d->x, 370 + 28) << "right of the breath bubble";
        // The pause menu switches the sign off, and its key with it.
        rig.back_key();
        rig.frames(3);
        EXPECT_EQ(rig.drawn(h.sprite), nullptr);
    }
}

} // namespace
