/*
 * Chooses a key or pad picture by the device used last, then measures or draws it. Width and
 * drawing both ask key_hint_sprite, so a caller that reserves the width gets 0 exactly when
 * nothing will be drawn.
 */
#include "shell/key_hints.hpp"

#include <cmath>

namespace shell {

namespace {

struct HintArt {
    const char* key;
    const char* pad;
};

HintArt art_of(KeyHint hint) {
    switch (hint) {
    case KeyHint::Start: return {"sp_key_enter", "sp_pad_a"};
    case KeyHint::Climb: return {"sp_key_l", "sp_pad_x"};
    case KeyHint::Pause: return {"sp_key_esc", "sp_pad_start"};
    }
    // The null names make key_hint_sprite answer -1.
    return {nullptr, nullptr};
}

} // namespace

int key_hint_sprite(eng::World& w, KeyHint hint) {
    const HintArt art = art_of(hint);
    switch (w.input().last_device()) {
    case plat::InputDevice::Keyboard: return art.key ? w.assets().sprite(art.key) : -1;
    case plat::InputDevice::Pad: return art.pad ? w.assets().sprite(art.pad) : -1;
    default: return -1;
    }
}

double key_hint_width(eng::World& w, KeyHint hint) {
    const int sprite = key_hint_sprite(w, hint);
    return sprite < 0 ? 0 : w.assets().sprites()[static_cast<std::size_t>(sprite)].width;
}

void draw_key_hint(eng::World& w, KeyHint hint, double left, double middle_y, double alpha) {
    const int sprite = key_hint_sprite(w, hint);
    if (sprite < 0) return;
    const plat::SpriteInfo& info = w.assets().sprites()[static_cast<std::size_t>(sprite)];
    // Whole units, so the little key stays crisp.
    const double x = std::round(left) + info.xorigin;
    // The top edge is rounded before the origin is added, since the sprite is placed by its
    // origin: height 15 around 100 gives 92.5, so the top edge lands on 93.
    const double y = std::round(middle_y - info.height / 2.0) + info.yorigin;
    w.video().draw_sprite(sprite, 0, x, y, 1, 1, 0, plat::kWhite, alpha);
}

} // namespace shell
