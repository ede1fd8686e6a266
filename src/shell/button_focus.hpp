// Menus without a pointer: the arrow keys (or a pad) walk a visible focus over a screen's
// buttons, and Enter or Space (a pad's A) chooses the focused one exactly as a tap would.
//
// Screens do nothing for it. Every GuiButton::update enrolls its button for the frame; the
// keys pressed in a frame move the focus over the buttons enrolled in the frame before, and a
// choice makes the focused button's own update report that it acts. The focus knows a button
// again by where it stands, so it follows no pointer into an instance.
//
// No focus shows until a key is used, and the pointer moving or going down hides it again:
// a pointer player sees every screen as before. While the box is in play the arrows are the
// box's, so in a level only the pause menu, which switches the box off, takes them.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/instance.hpp"
#include "engine/world.hpp"

namespace shell {

// A button's rectangle on the overlay; right and bottom are exclusive.
struct FocusRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    friend bool operator==(const FocusRect&, const FocusRect&) = default;
};

enum class FocusMove { Left, Right, Up, Down };

// Where the focus goes from `from`: the nearest button whose middle lies that way, first
// among those sharing its row (for left and right) or its column (for up and down) by at
// least half the shorter one's height (or width), else among those within 45 degrees of the
// way pressed, else the nearest of any that lies that way. -1 when none lies that way.
int next_focus(const FocusRect& from, FocusMove move, std::span<const FocusRect> buttons);

// Where a screen's focus starts: its largest button, the first in reading order among equals
// (the play button, the first level, RESUME). -1 for no buttons. A question's safe answer
// (NO, LATER) asks to be the start instead: see enroll().
int first_focus(std::span<const FocusRect> buttons);

// Frames a menu direction is held before it steps again, and between the steps after that.
inline constexpr int kRepeatDelay = 24, kRepeatEvery = 6;
// A direction held for `frames` frames (1 on the frame it went down) steps again this frame.
constexpr bool repeats(int frames) {
    return frames > kRepeatDelay && (frames - kRepeatDelay - 1) % kRepeatEvery == 0;
}

class ButtonFocus final : public eng::World::TopLayer {
public:
    // Enrolls a button for this frame. True when the keys choose it now. A `safe_start`
    // button is where the focus starts on its screen, so that Enter pressed at once loses
    // nothing.
    bool enroll(eng::World& w, const FocusRect& button, bool safe_start = false);
    // The frame around the focused button, over everything else.
    void draw(eng::World& w) override;

    // The button the frame stands around this frame, if one is shown.
    std::optional<FocusRect> shown(const eng::World& w) const;
    bool keys_in_use() const { return keys_; }

private:
    void start_frame(eng::World& w);
    bool box_in_play(eng::World& w);
    std::optional<FocusRect> target(const std::vector<FocusRect>& buttons) const;

    long frame_ = -1;
    int room_ = -1;
    std::vector<FocusRect> last_, now_; // the buttons of the frame before, and of this one
    std::optional<FocusRect> start_last_, start_now_; // their safe starts
    std::optional<FocusRect> focused_;
    std::vector<FocusRect> left_behind_; // where the focus stood on screens now covered, oldest first
    bool keys_ = false;    // the player is using keys: the focus shows
    bool enabled_ = false; // this frame's buttons take the keys
    bool choose_ = false;  // the focused button acts at its update this frame
    bool waiting_choice_ = false; // Enter came while the screen darkened: it acts on the next
    int waiting_room_ = -1;       // the room it came in
    eng::InstanceRef box_; // the box last seen in play in this room
    int held_for_[4] = {}; // frames each menu direction has been held since it was pressed here
};

// The world's focus, made on first use; null only when the world's top layer is another's.
ButtonFocus* button_focus(eng::World& w);

} // namespace shell
