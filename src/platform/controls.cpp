/*
 * Translates physical key codes and pad buttons into the game's own keys through a table with one
 * binding per action. bind_key and bind_pad change a single entry and swap on conflict, while
 * set_all takes a whole table and lets settle remove repeats and restore defaults. The lookups
 * return the first action that holds a code, which relies on no code being held by two actions.
 * raise_from_key and raise_from_pad add to the looked-up action the fixed keys, companions and
 * menu keys that do not depend on the bindings. The name functions translate codes and buttons to
 * and from text.
 */
#include "platform/controls.hpp"

#include <algorithm>
#include <cctype>
#include <utility>

namespace plat {

namespace {

// Indexed by the value of Action, as are kActionKeys and kDefaults: a new or moved action must
// change in the same place in all three.
constexpr std::array<std::string_view, kActionCount> kActionNames = {"left", "right", "jump", "drop",
                                                                     "climb", "back", "restart"};
constexpr std::array<Key, kActionCount> kActionKeys = {Key::Left, Key::Right, Key::Up, Key::Down,
                                                       Key::L, Key::Back, Key::Restart};

// In the order of PadButton, because pad_button_from_name casts the index found here straight to
// the enum.
constexpr std::array<std::string_view, kPadButtonCount> kPadNames = {
    "a", "b", "x", "start", "lb", "rb", "dpad_left", "dpad_right", "dpad_up", "dpad_down", "y", "select"};

struct NamedKey {
    std::string_view name;
    KeyCode code;
};
constexpr NamedKey kNamedKeys[] = {
    {"left", keycode::kLeft}, {"right", keycode::kRight}, {"up", keycode::kUp}, {"down", keycode::kDown},
    {"space", keycode::kSpace}, {"enter", keycode::kEnter}, {"escape", keycode::kEscape},
    {"backspace", keycode::kBackspace}, {"tab", keycode::kTab}, {"keypad_enter", keycode::kKeypadEnter},
    {"lshift", keycode::kLeftShift}, {"rshift", keycode::kRightShift}, {"lctrl", keycode::kLeftCtrl},
    {"rctrl", keycode::kRightCtrl}, {"lalt", keycode::kLeftAlt}, {"ralt", keycode::kRightAlt},
    {"phone_back", keycode::kPhoneBack},
};

// Keys that are no action: they raise the same game key whatever the controls say.
struct FixedKey {
    KeyCode code;
    Key key;
};
constexpr FixedKey kFixedKeys[] = {
    {keycode::kEnter, Key::Enter}, {keycode::kKeypadEnter, Key::Enter}, {keycode::kEnter2, Key::Enter},
    {keycode::kSpace, Key::Space}, {keycode::kEscape, Key::Escape}, {keycode::kF1 + 10, Key::F11},
    {keycode::kPhoneBack, Key::Back},
    // The developer shortcuts (they act only with --dev).
    {'s', Key::S}, {'r', Key::R}, {'m', Key::M}, {'e', Key::E},
    {'1', Key::Digit1}, {'2', Key::Digit2}, {'3', Key::Digit3}, {'4', Key::Digit4},
    // The arrows always walk the menus, whatever they do in a level.
    {keycode::kLeft, Key::MenuLeft}, {keycode::kRight, Key::MenuRight},
    {keycode::kUp, Key::MenuUp}, {keycode::kDown, Key::MenuDown},
};

// A pad button no action holds keeps a second use it had before buttons could be chosen:
// Start pauses, the shoulders climb, the D-pad's up jumps.
std::optional<Key> companion(PadButton b) {
    switch (b) {
    case PadButton::Start: return Key::Back;
    case PadButton::LB:
    case PadButton::RB: return Key::L;
    case PadButton::DpadUp: return Key::Up;
    default: return std::nullopt;
    }
}

std::optional<Key> menu_walk(PadButton b) {
    switch (b) {
    case PadButton::DpadLeft: return Key::MenuLeft;
    case PadButton::DpadRight: return Key::MenuRight;
    case PadButton::DpadUp: return Key::MenuUp;
    case PadButton::DpadDown: return Key::MenuDown;
    default: return std::nullopt;
    }
}

// The cast to unsigned char matters: std::tolower is undefined for negative values, which a plain
// char can hold for bytes above 127.
std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// No key or button appears twice here. The constructor copies this table without calling settle,
// so a repeat would stay in place.
const std::array<ActionBinding, kActionCount> kDefaults = {{
    {{keycode::kLeft, 0}, PadButton::DpadLeft},
    {{keycode::kRight, 0}, PadButton::DpadRight},
    {{keycode::kUp, 0}, PadButton::A},
    {{keycode::kDown, 0}, PadButton::DpadDown},
    {{'l', 0}, PadButton::X},
    {{keycode::kBackspace, keycode::kEscape}, PadButton::B},
    {{'r', 0}, PadButton::Select},
}};

} // namespace

Key key_of(Action a) { return kActionKeys[static_cast<std::size_t>(a)]; }
std::string_view action_name(Action a) { return kActionNames[static_cast<std::size_t>(a)]; }

std::string_view pad_button_name(PadButton b) {
    const auto i = static_cast<std::size_t>(b);
    return i < kPadNames.size() ? kPadNames[i] : "?";
}

std::optional<PadButton> pad_button_from_name(std::string_view name) {
    const std::string n = lower(name);
    for (std::size_t i = 0; i < kPadNames.size(); ++i)
        if (kPadNames[i] == n) return static_cast<PadButton>(i);
    return std::nullopt;
}

// Case does not matter. A lone "f" is the letter, caught before the function keys, and "F5"
// becomes "f5" and gives kF1 + 4. "f0" and "f13" fall outside the range and give 0.
KeyCode keycode_from_name(std::string_view name) {
    const std::string n = lower(name);
    if (n.size() == 1 && ((n[0] >= 'a' && n[0] <= 'z') || (n[0] >= '0' && n[0] <= '9'))) return n[0];
    for (const NamedKey& k : kNamedKeys)
        if (k.name == n) return k.code;
    // F1 to F12: at most two digits, so a long run of digits is no key rather than an overflow.
    if (n.size() >= 2 && n.size() <= 3 && n[0] == 'f') {
        int f = 0;
        for (std::size_t i = 1; i < n.size(); ++i) {
            if (!std::isdigit(static_cast<unsigned char>(n[i]))) return 0;
            f = f * 10 + (n[i] - '0');
        }
        if (f >= 1 && f <= 12) return keycode::kF1 + f - 1;
    }
    return 0;
}

std::string keycode_name(KeyCode code) {
    if ((code >= 'a' && code <= 'z') || (code >= '0' && code <= '9')) return std::string(1, static_cast<char>(code));
    for (const NamedKey& k : kNamedKeys)
        if (k.code == code) return std::string(k.name);
    if (code >= keycode::kF1 && code < keycode::kF1 + 12) return "f" + std::to_string(code - keycode::kF1 + 1);
    return std::to_string(code);
}

Controls::Controls() : bind_(kDefaults) {}

void Controls::bind_key(Action a, int slot, KeyCode code) {
    if (slot < 0 || slot > 1) return;
    ActionBinding& mine = bind_[idx(a)];
    // Read before the loop, because whoever holds `code` now receives this key in exchange. With
    // the defaults, giving Jump's slot 0 the left arrow hands the up arrow to Left. If the slot
    // was empty, the other holder's slot becomes empty too.
    const KeyCode old = mine.keys[slot];
    if (code == old) return;
    for (int b = 0; b < kActionCount; ++b) {
        for (int s = 0; s < 2; ++s) {
            // The test for 0 is needed because empty slots hold 0: without it, clearing a slot
            // would write the old key into each empty slot of the table. The action's own other
            // slot is not skipped, so Back's two keys trade places when one is bound over the
            // other.
            if ((b == idx(a) && s == slot) || code == 0 || bind_[b].keys[s] != code) continue;
            ActionBinding& theirs = bind_[b];
            // The swap gives them the key given up, unless they keep it in their other slot.
            const bool kept = b != idx(a) && theirs.keys[1 - s] == old;
            theirs.keys[s] = kept ? 0 : old;
        }
    }
    mine.keys[slot] = code;
}

// The old button must stay in mine.pad until the loop is done, as it is what the other action
// receives. With the defaults, giving Climb the A button leaves Jump with X. If this action had no
// button, the other one ends up without one.
void Controls::bind_pad(Action a, PadButton button) {
    ActionBinding& mine = bind_[idx(a)];
    for (ActionBinding& theirs : bind_)
        if (&theirs != &mine && theirs.pad == button) theirs.pad = mine.pad;
    mine.pad = button;
}

void Controls::set_all(const std::array<ActionBinding, kActionCount>& bindings) {
    bind_ = bindings;
    settle();
}

// Works in two passes. The first keeps the earliest claim on each key and button; the second hands
// out defaults. They cannot be joined, since a default may be given only once the claims of later
// actions are known too.
void Controls::settle() {
    std::vector<KeyCode> keys;
    std::vector<PadButton> pads;
    auto taken = [](const auto& list, const auto& v) { return std::find(list.begin(), list.end(), v) != list.end(); };
    for (ActionBinding& b : bind_) {
        for (KeyCode& k : b.keys) {
            if (k == 0) continue;
            if (taken(keys, k)) k = 0;
            else keys.push_back(k);
        }
        // Moves a lone key into slot 0, so that an empty slot 0 means no key at all in the second
        // pass.
        if (b.keys[0] == 0) std::swap(b.keys[0], b.keys[1]);
        if (b.pad) {
            if (taken(pads, *b.pad)) b.pad.reset();
            else pads.push_back(*b.pad);
        }
    }
    // An action left with nothing cannot be played: its default comes back where it is free.
    for (int a = 0; a < kActionCount; ++a) {
        ActionBinding& b = bind_[static_cast<std::size_t>(a)];
        if (b.keys[0] == 0) {
            // Only the first free default is given: if Backspace is taken, Back gets Escape in
            // slot 0. If Jump and Drop both claim the up arrow, Jump keeps it and Drop gets the
            // down arrow, unless another action holds that.
            for (KeyCode k : kDefaults[static_cast<std::size_t>(a)].keys) {
                if (k != 0 && !taken(keys, k) && b.keys[0] == 0) {
                    b.keys[0] = k;
                    keys.push_back(k);
                }
            }
        }
        // Judged apart from the keys: an action that has keys but no button still gets its default
        // button back if that is free.
        const auto pad = kDefaults[static_cast<std::size_t>(a)].pad;
        if (!b.pad && pad && !taken(pads, *pad)) {
            b.pad = pad;
            pads.push_back(*pad);
        }
    }
}

std::optional<Action> Controls::action_of_key(KeyCode code) const {
    // Empty slots hold 0, so code 0 would otherwise match the first action with a free slot.
    if (code == 0) return std::nullopt;
    for (int a = 0; a < kActionCount; ++a)
        if (taken_key(a, code)) return static_cast<Action>(a);
    return std::nullopt;
}

bool Controls::taken_key(int a, KeyCode code) const {
    const auto& keys = bind_[static_cast<std::size_t>(a)].keys;
    return keys[0] == code || keys[1] == code;
}

std::optional<Action> Controls::action_of_pad(PadButton button) const {
    for (int a = 0; a < kActionCount; ++a)
        if (bind_[static_cast<std::size_t>(a)].pad == button) return static_cast<Action>(a);
    return std::nullopt;
}

// Only sets entries and never clears them, so calls for several held keys can add up in one array.
// One key may raise several: with the defaults, the up arrow raises Up and MenuUp, and Escape
// raises Back and Escape.
void Controls::raise_from_key(KeyCode code, bool (&keys)[kKeyCount]) const {
    if (const auto a = action_of_key(code)) keys[static_cast<int>(key_of(*a))] = true;
    for (const FixedKey& f : kFixedKeys)
        if (f.code == code) keys[static_cast<int>(f.key)] = true;
}

void Controls::raise_from_pad(PadButton b, bool (&keys)[kKeyCount]) const {
    // The companion counts only when no action holds the button: LB raises L while unbound, but
    // only Up once it is bound to Jump.
    if (const auto a = action_of_pad(b)) keys[static_cast<int>(key_of(*a))] = true;
    else if (const auto k = companion(b)) keys[static_cast<int>(*k)] = true;
    // A confirms in addition to whatever it is bound to, so menus stay usable after a rebind. The
    // D-pad's menu keys below are added in the same way.
    if (b == PadButton::A) keys[static_cast<int>(Key::Enter)] = true;
    if (const auto k = menu_walk(b)) keys[static_cast<int>(*k)] = true;
}

} // namespace plat
