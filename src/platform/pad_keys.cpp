#include "platform/pad_keys.hpp"

#include <algorithm>

namespace plat {

namespace {

constexpr Key kUpEnter[] = {Key::Up, Key::Enter};
constexpr Key kBack[] = {Key::Back};
constexpr Key kClimb[] = {Key::L};
constexpr Key kLeft[] = {Key::Left};
constexpr Key kRight[] = {Key::Right};
constexpr Key kUp[] = {Key::Up};
constexpr Key kDown[] = {Key::Down};

// Leans past the press point switch a direction on, back inside the release point off.
bool lean(bool was, double amount) { return was ? amount > kStickRelease : amount >= kStickPress; }

} // namespace

std::span<const Key> keys_of(PadButton button) {
    switch (button) {
    case PadButton::A: return kUpEnter;
    case PadButton::B:
    case PadButton::Start: return kBack;
    case PadButton::X:
    case PadButton::LB:
    case PadButton::RB: return kClimb;
    case PadButton::DpadLeft: return kLeft;
    case PadButton::DpadRight: return kRight;
    case PadButton::DpadUp: return kUp;
    case PadButton::DpadDown: return kDown;
    }
    return {};
}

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
    p.left = lean(p.left, -x);
    p.right = lean(p.right, x);
    p.up = lean(p.up, -y);
    p.down = lean(p.down, y);
}

void PadKeys::remove(int id) {
    std::erase_if(pads_, [&](const Pad& p) { return p.id == id; });
}

void PadKeys::release_all() { pads_.clear(); }

bool PadKeys::holds(Key key) const {
    for (const Pad& p : pads_) {
        if ((key == Key::Left && p.left) || (key == Key::Right && p.right) || (key == Key::Up && p.up) ||
            (key == Key::Down && p.down))
            return true;
        for (int b = 0; b < kPadButtonCount; ++b) {
            if (!p.buttons[static_cast<std::size_t>(b)]) continue;
            const std::span<const Key> keys = keys_of(static_cast<PadButton>(b));
            if (std::find(keys.begin(), keys.end(), key) != keys.end()) return true;
        }
    }
    return false;
}

bool PadKeys::holds_more_than(const PadKeys& before) const {
    for (int k = 0; k < kKeyCount; ++k) {
        const auto key = static_cast<Key>(k);
        if (holds(key) && !before.holds(key)) return true;
    }
    return false;
}

void apply_keys(Input& input, const bool (&keyboard)[kKeyCount], const PadKeys& pads) {
    for (int k = 0; k < kKeyCount; ++k) {
        const auto key = static_cast<Key>(k);
        input.set_raw_key(key, keyboard[k] || pads.holds(key));
    }
}

} // namespace plat
