#include "shell/button_focus.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <tuple>

namespace shell {

namespace {

// The screens one can stack in one room: a menu, its panel, a question over that.
constexpr std::size_t kRemembered = 4;

struct Point {
    double x, y;
};

Point middle(const FocusRect& r) { return {(r.left + r.right) / 2.0, (r.top + r.bottom) / 2.0}; }

// Two spans overlap by at least half the shorter one: the buttons stand in one row (or
// column), not just touching at a corner.
bool shares_half(int a0, int a1, int b0, int b1) {
    const int overlap = std::min(a1, b1) - std::max(a0, b0);
    return overlap > 0 && 2 * overlap >= std::min(a1 - a0, b1 - b0);
}

bool contains(const std::vector<FocusRect>& buttons, const std::optional<FocusRect>& r) {
    return r && std::find(buttons.begin(), buttons.end(), *r) != buttons.end();
}

// The veil of a fade hides the focus with everything else.
double veil(eng::World& w) {
    double most = 0;
    for (const char* name : {"obj_black_effect", "obj_black_effect_out"}) {
        const eng::KindId kind = w.registry().find(name);
        if (kind == eng::kNoKind) continue;
        for (const eng::Instance* i : w.all(kind)) most = std::max(most, i->image_alpha);
    }
    return std::clamp(most, 0.0, 1.0);
}

// The screen going dark before the next one (the fade in after it takes the keys as usual).
bool darkening(eng::World& w) {
    const eng::KindId kind = w.registry().find("obj_black_effect");
    return kind != eng::kNoKind && w.first(kind) != nullptr;
}

// A ring `thick` units wide just inside the rectangle from (x0, y0) to (x1, y1).
void ring(plat::Video& v, double x0, double y0, double x1, double y1, double thick, plat::Color c, double alpha) {
    v.draw_rect({x0, y0, x1 - x0, thick}, c, alpha);
    v.draw_rect({x0, y1 - thick, x1 - x0, thick}, c, alpha);
    v.draw_rect({x0, y0 + thick, thick, y1 - y0 - 2 * thick}, c, alpha);
    v.draw_rect({x1 - thick, y0 + thick, thick, y1 - y0 - 2 * thick}, c, alpha);
}

} // namespace

int next_focus(const FocusRect& from, FocusMove move, std::span<const FocusRect> buttons) {
    const Point f = middle(from);
    const bool sideways = move == FocusMove::Left || move == FocusMove::Right;
    int best = -1;
    std::tuple<int, double, double, int, int> best_key{};
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const FocusRect& b = buttons[i];
        if (b == from) continue;
        const Point c = middle(b);
        double along = 0;
        switch (move) {
        case FocusMove::Left: along = f.x - c.x; break;
        case FocusMove::Right: along = c.x - f.x; break;
        case FocusMove::Up: along = f.y - c.y; break;
        case FocusMove::Down: along = c.y - f.y; break;
        }
        if (along <= 0) continue;
        const double across = sideways ? std::abs(c.y - f.y) : std::abs(c.x - f.x);
        const bool in_line = sideways ? shares_half(from.top, from.bottom, b.top, b.bottom)
                                      : shares_half(from.left, from.right, b.left, b.right);
        // Off the row or column, only a button within 45 degrees of the way pressed is that way.
        if (!in_line && along < across) continue;
        const std::tuple<int, double, double, int, int> key{in_line ? 0 : 1, in_line ? along : along + 2 * across,
                                                            across, b.top, b.left};
        if (best < 0 || key < best_key) {
            best = static_cast<int>(i);
            best_key = key;
        }
    }
    if (best >= 0) return best;
    // Nothing within 45 degrees: the nearest button that lies that way at all, so no button
    // is out of the keys' reach (BACK below a control standing off to its side).
    double best_distance = 0;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const Point c = middle(buttons[i]);
        const double dx = c.x - f.x, dy = c.y - f.y;
        const double along = move == FocusMove::Left ? -dx : move == FocusMove::Right ? dx : move == FocusMove::Up ? -dy : dy;
        if (buttons[i] == from || along <= 0) continue;
        const double distance = std::hypot(dx, dy);
        if (best < 0 || distance < best_distance) {
            best = static_cast<int>(i);
            best_distance = distance;
        }
    }
    return best;
}

int first_focus(std::span<const FocusRect> buttons) {
    int best = -1;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const FocusRect& b = buttons[i];
        if (best < 0) {
            best = 0;
            continue;
        }
        const FocusRect& o = buttons[static_cast<std::size_t>(best)];
        const long area = static_cast<long>(b.right - b.left) * (b.bottom - b.top);
        const long best_area = static_cast<long>(o.right - o.left) * (o.bottom - o.top);
        if (std::tuple(-area, b.top, b.left) < std::tuple(-best_area, o.top, o.left)) best = static_cast<int>(i);
    }
    return best;
}

// The box steers by the arrows while it plays. Once it has played in a room, the keys come to
// the menus only while it is switched off (paused), not once it has gone (it died, or left by
// the exit), so the pause sign never gathers a frame while the room restarts.
bool ButtonFocus::box_in_play(eng::World& w) {
    const eng::KindId box = w.registry().find("obj_box");
    if (box == eng::kNoKind) return false;
    if (const eng::Instance* b = w.first(box)) {
        box_ = b->ref();
        return true;
    }
    return !box_.empty() && w.get(box_) == nullptr;
}

void ButtonFocus::start_frame(eng::World& w) {
    const bool same_room = w.room_index() == room_;
    // Only the frame just before, in this room, tells which buttons the keys move between.
    if (w.frame() == frame_ + 1 && same_room) {
        last_ = std::move(now_);
        start_last_ = start_now_;
    } else {
        last_.clear();
        start_last_.reset();
    }
    now_.clear();
    start_now_.reset();
    frame_ = w.frame();
    choose_ = false;
    if (!same_room) {
        room_ = w.room_index();
        focused_.reset();
        left_behind_.clear();
        box_ = {};
    }

    const plat::Input& in = w.input();
    const bool pointer = in.pointer_moved() || in.pointer_went_down();
    if (pointer) keys_ = false, waiting_choice_ = false;
    // The back key (Escape, a pad's B) is a key too: the question or menu it opens shows its
    // focus at once, and the next Enter or A answers it.
    if (!pointer && in.pressed(plat::Key::Back)) keys_ = true;
    enabled_ = !box_in_play(w);
    if (!same_room || !enabled_) {
        // A direction held from before this menu took the keys is the box's, or another
        // screen's: it steps here only once pressed again.
        std::fill(std::begin(held_for_), std::end(held_for_), 0);
    }
    if (!enabled_) return;

    bool choose = in.pressed(plat::Key::Enter) || in.pressed(plat::Key::Space);
    // A choice made while the screen darkens towards the next one waits for that screen, and
    // is made there once, on the button its focus starts on.
    if (darkening(w)) {
        if (choose && keys_) waiting_choice_ = true, waiting_room_ = room_;
        choose = false;
    } else if (waiting_choice_ && room_ != waiting_room_ && !last_.empty()) {
        choose = true;
        waiting_choice_ = false;
    }
    // The arrows always walk, and so do the keys the player chose for the box's directions.
    struct Way {
        plat::Key walk, game;
        FocusMove move;
    };
    const Way arrows[] = {{plat::Key::MenuLeft, plat::Key::Left, FocusMove::Left},
                          {plat::Key::MenuRight, plat::Key::Right, FocusMove::Right},
                          {plat::Key::MenuUp, plat::Key::Up, FocusMove::Up},
                          {plat::Key::MenuDown, plat::Key::Down, FocusMove::Down}};
    // A held direction steps again after a pause, then steadily, as text fields do.
    bool step[4] = {};
    for (std::size_t d = 0; d < 4; ++d) {
        const Way& a = arrows[d];
        const bool held = in.held(a.walk) || in.held(a.game);
        const bool pressed = (in.pressed(a.walk) || in.pressed(a.game)) && held_for_[d] == 0;
        held_for_[d] = held && (pressed || held_for_[d] > 0) ? held_for_[d] + 1 : 0;
        step[d] = pressed || repeats(held_for_[d]);
    }
    const bool moved = std::any_of(std::begin(step), std::end(step), [](bool b) { return b; });
    // The first key after the pointer only shows where the focus stands.
    const bool first_key = !keys_ && !pointer && (choose || moved);
    if (first_key) keys_ = true;
    if (!keys_) return;
    // A new screen, or a button gone: the focus starts over where it would be drawn.
    if (!last_.empty() && !contains(last_, focused_)) {
        // A screen laid over this one (a panel, a question) takes the focus; when it goes,
        // the focus comes back to the control that opened it.
        if (focused_) left_behind_.push_back(*focused_);
        if (left_behind_.size() > kRemembered) left_behind_.erase(left_behind_.begin());
        focused_ = target(last_);
        std::erase(left_behind_, *focused_);
    }
    if (first_key || !contains(last_, focused_)) return;

    // A's enter comes with an up: a frame that chooses does not also step.
    if (choose) {
        choose_ = true;
        return;
    }
    for (std::size_t d = 0; d < 4; ++d) {
        if (!step[d]) continue;
        const FocusMove move = arrows[d].move;
        const int next = next_focus(*focused_, move, last_);
        if (next >= 0) focused_ = last_[static_cast<std::size_t>(next)];
    }
}

std::optional<FocusRect> ButtonFocus::target(const std::vector<FocusRect>& buttons) const {
    if (contains(buttons, focused_)) return focused_;
    for (auto it = left_behind_.rbegin(); it != left_behind_.rend(); ++it)
        if (contains(buttons, *it)) return *it;
    for (const auto& start : {start_last_, start_now_})
        if (contains(buttons, start)) return start;
    const int first = first_focus(buttons);
    if (first < 0) return std::nullopt;
    return buttons[static_cast<std::size_t>(first)];
}

bool ButtonFocus::enroll(eng::World& w, const FocusRect& button, bool safe_start) {
    if (w.frame() != frame_ || w.room_index() != room_) start_frame(w);
    if (button.right <= button.left || button.bottom <= button.top) return false;
    if (std::find(now_.begin(), now_.end(), button) != now_.end()) return false;
    now_.push_back(button);
    if (safe_start) start_now_ = button;
    if (!choose_ || focused_ != button) return false;
    choose_ = false;
    return true;
}

std::optional<FocusRect> ButtonFocus::shown(const eng::World& w) const {
    if (w.frame() != frame_ || !enabled_ || !keys_) return std::nullopt;
    return target(now_);
}

void ButtonFocus::draw(eng::World& w) {
    const std::optional<FocusRect> r = shown(w);
    if (!r) return;
    const double alpha = 1 - veil(w);
    if (alpha <= 0) return;
    // Two units clear of the button, and never off the screen: some buttons reach past its edge.
    const double x0 = std::max(1, r->left - 2), y0 = std::max(1, r->top - 2);
    const double x1 = std::min(static_cast<int>(plat::kOverlayWidth) - 1, r->right + 2);
    const double y1 = std::min(static_cast<int>(plat::kOverlayHeight) - 1, r->bottom + 2);
    if (x1 - x0 < 6 || y1 - y0 < 6) return;
    plat::Video& v = w.video();
    v.set_overlay(plat::kOverlayWidth, plat::kOverlayHeight);
    // White between two dark lines, plain on a light screen and a dark one alike.
    ring(v, x0 - 1, y0 - 1, x1 + 1, y1 + 1, 4, plat::kBlack, alpha * 0.8);
    ring(v, x0, y0, x1, y1, 2, plat::kWhite, alpha);
}

ButtonFocus* button_focus(eng::World& w) {
    if (!w.top_layer()) w.set_top_layer(std::make_unique<ButtonFocus>());
    return dynamic_cast<ButtonFocus*>(w.top_layer());
}

} // namespace shell
