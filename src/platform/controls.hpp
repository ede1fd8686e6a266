// The player's controls: which physical keys and pad buttons do each of the game's actions.
//
// The game reads its own keys (arrows, L, back, ...); this table only decides where they come
// from. A physical key is named by its key code (the numbers SDL gives keys: a letter is its
// lower-case ASCII code, an arrow 0x4000004F and up), so any key of any keyboard can be bound.
// A key or a button does at most one action: binding it to another moves it there.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.hpp"

namespace plat {

enum class Action { Left, Right, Jump, Drop, Climb, Back, Restart };
inline constexpr int kActionCount = 7;

// The game key an action raises; the config and script name of the action ("jump", ...).
Key key_of(Action a);
std::string_view action_name(Action a);

using KeyCode = int; // 0: no key
namespace keycode {
inline constexpr KeyCode kBackspace = 8, kTab = 9, kEnter = 13, kEscape = 27, kSpace = 32;
inline constexpr KeyCode kRight = 0x4000004F, kLeft = 0x40000050, kDown = 0x40000051, kUp = 0x40000052;
inline constexpr KeyCode kF1 = 0x4000003A; // F2..F12 follow
inline constexpr KeyCode kKeypadEnter = 0x40000058, kEnter2 = 0x4000009E, kPhoneBack = 0x4000010E;
inline constexpr KeyCode kLeftCtrl = 0x400000E0, kLeftShift = 0x400000E1, kLeftAlt = 0x400000E2;
inline constexpr KeyCode kRightCtrl = 0x400000E4, kRightShift = 0x400000E5, kRightAlt = 0x400000E6;
} // namespace keycode

// Script and screen names of keys: "w", "7", "left", "space", "escape", "f5", "lshift", ...;
// 0 for a name nobody knows. A code without a name prints as its number.
KeyCode keycode_from_name(std::string_view name);
std::string keycode_name(KeyCode code);

// The pad buttons the game knows, in the order config files number them.
enum class PadButton { A, B, X, Start, LB, RB, DpadLeft, DpadRight, DpadUp, DpadDown, Y, Select };
inline constexpr int kPadButtonCount = 12;
std::string_view pad_button_name(PadButton b); // "a", "dpad_left", "select", ...
std::optional<PadButton> pad_button_from_name(std::string_view name);

// Two keyboard keys and one pad button for each action; 0 / nullopt where none.
struct ActionBinding {
    std::array<KeyCode, 2> keys{};
    std::optional<PadButton> pad;
    friend bool operator==(const ActionBinding&, const ActionBinding&) = default;
};

class Controls {
public:
    Controls(); // the defaults
    static Controls defaults() { return Controls(); }

    const ActionBinding& of(Action a) const { return bind_[idx(a)]; }
    // Binds `code` as the action's key number `slot` (0 or 1). When another action had it, that
    // action takes the key this slot gave up (a swap); the same action's other slot lets it go.
    void bind_key(Action a, int slot, KeyCode code);
    void bind_pad(Action a, PadButton button);
    // Sets a binding as a hand-edited file gives it, then settles keys bound twice: the first
    // action in action order keeps a key, and an action left without any key gets its default
    // back where that is free.
    void set_all(const std::array<ActionBinding, kActionCount>& bindings);

    std::optional<Action> action_of_key(KeyCode code) const;
    std::optional<Action> action_of_pad(PadButton b) const;

    // The game keys a held physical key raises: its action's key, and the keys that are not
    // actions (Enter, Space, F11, the developer letters, the arrows walking the menus).
    void raise_from_key(KeyCode code, bool (&keys)[kKeyCount]) const;
    void raise_from_pad(PadButton b, bool (&keys)[kKeyCount]) const;

    friend bool operator==(const Controls&, const Controls&) = default;

private:
    static int idx(Action a) { return static_cast<int>(a); }
    void settle();
    bool taken_key(int action, KeyCode code) const;
    std::array<ActionBinding, kActionCount> bind_;
};

} // namespace plat
