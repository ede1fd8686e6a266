/*
 * Button and stick events are stored per pad, and the keys they raise are worked out afresh at
 * each query. raise turns that state into keys through the given controls, and apply_keys merges
 * them with the keyboard's before setting every raw key of the Input.
 */
#include "platform/pad_keys.hpp"

#include <algorithm>

namespace plat {

namespace {

// Leans past the press point switch a direction on, back inside the release point off.
bool lean(bool was, double amount) { return was ? amount > kStickRelease : amount >= kStickPress; }

} // namespace

// A pad is added on its first event. The reference points into the vector, so it must not be kept
// while pads are added or removed.
PadKeys::Pad& PadKeys::pad(int id) {
    auto it = std::find_if(pads_.begin(), pads_.end(), [&](const Pad& p) { return p.id == id; });
    if (it != pads_.end()) return *it;
    pads_.push_back(Pad{.id = id});
    return pads_.back();
}

void PadKeys::button(int id, PadButton button, bool down) {
    const auto b = static_cast<std::size_t>(button);
    if (b >= kPadButtonCount) return;
    pad(id).buttons[b] = down;
}

void PadKeys::stick(int id, double x, double y) {
    Pad& p = pad(id);
    // Negating x lets one threshold serve both sides: at x = -0.4 a left lean that is on stays on
    // (0.4 > 0.35), but a new one does not start (0.4 < 0.5).
    p.left = lean(p.left, -x);
    p.right = lean(p.right, x);
    p.up = lean(p.up, -y);
    p.down = lean(p.down, y);
}

void PadKeys::remove(int id) {
    std::erase_if(pads_, [&](const Pad& p) { return p.id == id; });
}

void PadKeys::release_all() { pads_.clear(); }

void PadKeys::raise(bool (&keys)[kKeyCount], const Controls& controls) const {
    auto on = [&](Key k) { keys[static_cast<int>(k)] = true; };
    for (const Pad& p : pads_) {
        if (p.left) on(Key::Left), on(Key::MenuLeft);
        if (p.right) on(Key::Right), on(Key::MenuRight);
        if (p.up) on(Key::Up), on(Key::MenuUp);
        if (p.down) on(Key::Down), on(Key::MenuDown);
        for (int b = 0; b < kPadButtonCount; ++b)
            if (p.buttons[static_cast<std::size_t>(b)]) controls.raise_from_pad(static_cast<PadButton>(b), keys);
    }
}

bool PadKeys::holds(Key key, const Controls& controls) const {
    bool keys[kKeyCount] = {};
    raise(keys, controls);
    // The menu directions are read by the menus alone; a pad's own keys are the game's.
    return key < Key::MenuLeft && keys[static_cast<int>(key)];
}

// Compares raised keys, not buttons, so a second button for a key already held is no new press.
bool PadKeys::holds_more_than(const PadKeys& before) const {
    for (int k = 0; k < kKeyCount; ++k) {
        const auto key = static_cast<Key>(k);
        if (holds(key) && !before.holds(key)) return true;
    }
    return false;
}

void apply_keys(Input& input, const bool (&direct)[kKeyCount], const std::vector<KeyCode>& physical,
                const PadKeys& pads, const Controls& controls) {
    bool keys[kKeyCount] = {};
    // Gathered in a local array first, so a key let go on a pad stays down while the keyboard
    // still holds it.
    for (int k = 0; k < kKeyCount; ++k) keys[k] = direct[k];
    for (KeyCode code : physical) controls.raise_from_key(code, keys);
    pads.raise(keys, controls);
    for (int k = 0; k < kKeyCount; ++k) input.set_raw_key(static_cast<Key>(k), keys[k]);
}

} // namespace plat
