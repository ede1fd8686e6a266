// Gamepads as the game reads them: every pad's buttons and left stick raise the keys the
// keyboard raises, through this one table, so a pad in a window and a pad in an input script
// play alike.
//
//     D-pad, left stick   left right up down   walk and jump (up); move the menu focus
//     A                   up and enter         jump; in menus, choose the focused button
//     X, LB, RB           L                    climb
//     B, Start            back                 pause, and back out of a screen
//     Select (Back)       restart              restart the level
//
// That is the default; the player's controls (platform/controls.hpp) choose one button for
// each action. A raises enter beside its action: nothing in a level reads enter, and the menu
// focus takes a press of enter as a choice, never also as a step. The stick always walks, and
// the D-pad and the stick always move the menu focus.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "platform/controls.hpp"
#include "platform/platform.hpp"

namespace plat {


// The stick counts as a direction once it leans this far (of 1) and lets go only when it comes
// back past the smaller lean, so a stick resting near the edge does not stutter.
inline constexpr double kStickPress = 0.5;
inline constexpr double kStickRelease = 0.35;

// What every connected pad holds, pads named by the backend's own numbers.
class PadKeys {
public:
    void button(int pad, PadButton button, bool down);
    // The left stick: x from -1 (left) to 1 (right), y from -1 (up) to 1 (down).
    void stick(int pad, double x, double y);
    // A pad that went away holds nothing any more.
    void remove(int pad);
    void release_all();
    // Through the default controls, or the player's.
    bool holds(Key key) const { return holds(key, Controls::defaults()); }
    bool holds(Key key, const Controls& controls) const;
    // Some key is held now that was not held in `before`: a button or a lean was a new press.
    bool holds_more_than(const PadKeys& before) const;
    // What every pad raises, added to `keys`.
    void raise(bool (&keys)[kKeyCount], const Controls& controls) const;

private:
    struct Pad {
        int id = 0;
        std::array<bool, kPadButtonCount> buttons{};
        bool left = false, right = false, up = false, down = false; // the stick
    };
    Pad& pad(int id);

    std::vector<Pad> pads_;
};

// The keys as the keyboard and the pads hold them together: held on either counts. Both
// backends pass every change through here: `direct` are game keys held as they are (a script's
// `down` lines), `physical` the key codes held on the keyboard, read through `controls`.
void apply_keys(Input& input, const bool (&direct)[kKeyCount], const std::vector<KeyCode>& physical,
                const PadKeys& pads, const Controls& controls);

} // namespace plat
