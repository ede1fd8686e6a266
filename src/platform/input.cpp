/*
 * Turns raw key, pointer and touch state into flags that hold for one frame. begin_frame() saves
 * which keys were held and clears the one-frame flags, then set_raw_key() and pointer_button()
 * record events, and derive() merges the key sources and compares them with the saved state.
 * Events recorded before begin_frame() would lose their tap and pointer edges.
 */
#include <array>
#include <cctype>

#include "platform/platform.hpp"

namespace plat {

namespace {

// Indexed by Key; the names scripts and the command line use.
constexpr std::array<std::string_view, kKeyCount> kKeyNames = {
    "left", "right", "up", "down",
    "L", "S", "R", "M", "E",
    "1", "2", "3", "4",
    "back", "enter", "space", "escape", "f11",
    "restart", "menu_left", "menu_right", "menu_up", "menu_down",
};

bool same_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

bool inside(const Rect& r, double x, double y) {
    // The right and bottom edges are outside, so a point on the border of two adjoining rectangles
    // belongs to one of them: with x 0 and w 10, 9.5 is in and 10 is out.
    return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
}

} // namespace

std::optional<Key> key_from_name(std::string_view name) {
    for (int i = 0; i < kKeyCount; ++i) {
        if (same_ignoring_case(kKeyNames[i], name)) return static_cast<Key>(i);
    }
    return std::nullopt;
}

std::string_view key_name(Key key) {
    const int i = static_cast<int>(key);
    if (i < 0 || i >= kKeyCount) return "?";
    return kKeyNames[i];
}

int Input::add_virtual_key(const Rect& rect, Key key) {
    vkeys_.push_back(VirtualKey{rect, key});
    return static_cast<int>(vkeys_.size()) - 1;
}

void Input::begin_frame() {
    for (int i = 0; i < kKeyCount; ++i) {
        prev_held_[i] = held_[i];
        tapped_[i] = false;
    }
    pointer_down_ = false;
    pointer_up_ = false;
    pointer_moved_ = false;
    key_code_pressed_ = 0;
    pad_button_pressed_ = -1;
}

void Input::set_raw_key(Key k, bool down) {
    const int i = idx(k);
    if (i < 0 || i >= kKeyCount) return;
    // Only a change from up to down counts, so repeated downs of a held key add no tap.
    if (down && !raw_[i]) tapped_[i] = true;
    raw_[i] = down;
}

void Input::pointer_button(bool down) {
    // Both edges can be set in one frame, so a quick click is not lost although pointer_held_ ends
    // up false.
    if (down && !pointer_held_) pointer_down_ = true;
    if (!down && pointer_held_) pointer_up_ = true;
    pointer_held_ = down;
}

void Input::derive() {
    bool touched[kKeyCount] = {};
    for (const auto& [x, y] : touches_) {
        for (const VirtualKey& vk : vkeys_) {
            // One touch holds every key whose rectangle it lies in, and several touches add up.
            if (inside(vk.rect, x, y)) touched[idx(vk.key)] = true;
        }
    }
    for (int i = 0; i < kKeyCount; ++i) {
        // A tap shorter than a frame still holds the key for this one frame, so it is seen.
        held_[i] = raw_[i] || tapped_[i] || touched[i];
        // A key down in frames 5 to 7 is pressed in 5 alone and released in 8.
        pressed_[i] = held_[i] && !prev_held_[i];
        released_[i] = !held_[i] && prev_held_[i];
    }
}

} // namespace plat
