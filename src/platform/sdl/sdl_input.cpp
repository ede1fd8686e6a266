/*
 * Gathers keyboard, mouse, finger and pad events into the one Input the game reads. begin_frame()
 * must come before a frame's events and end_frame() after them: the first empties the list of
 * taps, the second hands over the touches and lets the Input derive its state. Keys and pads are
 * not applied as single changes; the held state is rebuilt from everything held whenever one of
 * them changes. Mouse and fingers share one pointer, owned by the mouse button or by one finger at
 * a time, and pass through pace_ on their way.
 */
#include "platform/sdl/sdl_input.hpp"

#include <array>
#include <string_view>

namespace plat {

namespace {

// The player's controls name keys by SDL's own key codes.
static_assert(keycode::kLeft == SDLK_LEFT && keycode::kRight == SDLK_RIGHT && keycode::kUp == SDLK_UP &&
              keycode::kDown == SDLK_DOWN && keycode::kEscape == SDLK_ESCAPE && keycode::kBackspace == SDLK_BACKSPACE &&
              keycode::kEnter == SDLK_RETURN && keycode::kKeypadEnter == SDLK_KP_ENTER && keycode::kEnter2 == SDLK_RETURN2 &&
              keycode::kSpace == SDLK_SPACE && keycode::kTab == SDLK_TAB && keycode::kF1 == SDLK_F1 &&
              keycode::kF1 + 10 == SDLK_F11 && keycode::kPhoneBack == SDLK_AC_BACK && keycode::kLeftShift == SDLK_LSHIFT &&
              keycode::kRightAlt == SDLK_RALT && 'w' == SDLK_w);

} // namespace

SdlInput::SdlInput(Input& input, SdlVideo& video) : input_(input), video_(video) {
    // Phones and tablets have nothing but the touch screen; a desktop with a touch screen
    // still has a keyboard, so there the on-screen keys wait for a touch.
    const std::string_view os = SDL_GetPlatform();
    input_.set_touch_only(os == "Android" || os == "iOS");
}

void SdlInput::begin_frame() {
    input_.begin_frame();
    pace_.begin_frame(input_);
    taps_.clear();
}

void SdlInput::key(const SDL_KeyboardEvent& e) {
    const bool down = e.type == SDL_KEYDOWN;
    // The system repeats a held key as further key-downs; dropping them leaves one press for each
    // time it goes down.
    if (down && e.repeat) return;
    if (down) input_.set_last_device(InputDevice::Keyboard);
    if (down && (e.keysym.sym == SDLK_F11 || ((e.keysym.sym == SDLK_RETURN || e.keysym.sym == SDLK_KP_ENTER) &&
                                              (e.keysym.mod & KMOD_ALT)))) {
        video_.toggle_fullscreen();
        if (e.keysym.sym != SDLK_F11) return; // Alt+Enter is not an Enter for the game
    }
    // Removing first keeps a key from being listed twice and puts the newest press last. For a
    // key-up this removal is all there is to do.
    std::erase(held_, static_cast<KeyCode>(e.keysym.sym));
    if (down) {
        held_.push_back(static_cast<KeyCode>(e.keysym.sym));
        input_.set_key_code_pressed(static_cast<KeyCode>(e.keysym.sym));
    }
    apply_keys();
}

void SdlInput::apply_keys() {
    // The key array is passed all false, so the keyboard counts only through held_ and the
    // player's controls.
    const bool none[kKeyCount] = {};
    // The namespace is spelled out because this method's own name hides the free function.
    plat::apply_keys(input_, none, held_, pads_.keys(), controls_);
}

void SdlInput::set_controls(const Controls& controls) {
    controls_ = controls;
    // Keys already down take on their new meaning at once instead of at the next key event.
    apply_keys();
}

std::pair<double, double> SdlInput::overlay_point(double wx, double wy) const {
    std::pair<double, double> p;
    video_.window_to_overlay(wx, wy, p.first, p.second);
    return p;
}

std::pair<double, double> SdlInput::finger_point(const SDL_TouchFingerEvent& e) const {
    int w = 0, h = 0;
    SDL_GetWindowSize(video_.window(), &w, &h);
    // SDL gives fingers as fractions of the window: 0.5 across a window 800 wide becomes 400,
    // which is then mapped to the overlay like a mouse position.
    return overlay_point(e.x * w, e.y * h);
}

bool SdlInput::handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        key(event.key);
        return true;
    case SDL_MOUSEMOTION:
        // Fingers also arrive dressed as a mouse; they are read as fingers below.
        if (event.motion.which == SDL_TOUCH_MOUSEID) return true;
        mouse_ = overlay_point(event.motion.x, event.motion.y);
        if (!pointer_finger_) pace_.move(input_, mouse_.first, mouse_.second);
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const SDL_MouseButtonEvent& b = event.button;
        if (b.which == SDL_TOUCH_MOUSEID || b.button != SDL_BUTTON_LEFT) return true;
        mouse_ = overlay_point(b.x, b.y);
        // While a finger owns the pointer the button is ignored, and a finger takes the pointer
        // only while the button is up. So the two never hold it together, and a press is always
        // released by the one that made it.
        if (pointer_finger_) return true;
        mouse_down_ = b.type == SDL_MOUSEBUTTONDOWN;
        if (mouse_down_) {
            taps_.push_back(mouse_);
            input_.set_last_device(InputDevice::Mouse);
            pace_.press(input_, mouse_.first, mouse_.second);
        } else {
            pace_.release(input_, mouse_.first, mouse_.second);
        }
        return true;
    }
    case SDL_FINGERDOWN: {
        const auto p = finger_point(event.tfinger);
        fingers_[event.tfinger.fingerId] = p;
        taps_.push_back(p);
        input_.set_last_device(InputDevice::Touch);
        // Only the first finger moves the pointer; others count just as touches. When it lifts, a
        // finger still down does not inherit the pointer, which waits for the next press.
        if (!pointer_finger_ && !mouse_down_) {
            pointer_finger_ = event.tfinger.fingerId;
            pace_.press(input_, p.first, p.second);
        }
        return true;
    }
    case SDL_FINGERMOTION: {
        const auto p = finger_point(event.tfinger);
        // A finger forgotten by release_all() is not added again by its motion; it has to be put
        // down anew.
        if (auto it = fingers_.find(event.tfinger.fingerId); it != fingers_.end()) it->second = p;
        if (pointer_finger_ == event.tfinger.fingerId) pace_.move(input_, p.first, p.second);
        return true;
    }
    case SDL_FINGERUP: {
        const auto p = finger_point(event.tfinger);
        fingers_.erase(event.tfinger.fingerId);
        if (pointer_finger_ == event.tfinger.fingerId) {
            pointer_finger_.reset();
            pace_.release(input_, p.first, p.second);
        }
        return true;
    }
    default: {
        // take_pressed() reports buttons only, so the state from before the event is kept for
        // comparison, which lets a stick count as using the pad too.
        const PadKeys before = pads_.keys();
        // False sends the event back to the caller, which handles the window's own events.
        if (!pads_.handle(event)) return false;
        if (pads_.keys().holds_more_than(before)) input_.set_last_device(InputDevice::Pad);
        if (const int b = pads_.take_pressed(); b >= 0) {
            input_.set_last_device(InputDevice::Pad);
            input_.set_pad_button_pressed(b);
        }
        apply_keys();
        return true;
    }
    }
}

void SdlInput::end_frame() {
    // A tap that began and ended since the last frame still touches the on-screen keys once.
    std::vector<std::pair<double, double>> touches = taps_;
    // A finger put down in this frame and still held is listed twice, once as a tap and once at
    // its present position.
    for (const auto& [id, p] : fingers_) touches.push_back(p);
    if (mouse_down_) touches.push_back(mouse_);
    input_.set_touches(std::move(touches));
    // Comes last, once the frame's keys, pointer and touches are all in place.
    input_.derive();
}

void SdlInput::release_all() {
    held_.clear();
    pads_.release_all();
    // Run after both sources are emptied, so that the rebuilt state holds nothing.
    apply_keys();
    fingers_.clear();
    pace_.release_now(input_);
    mouse_down_ = false;
    pointer_finger_.reset();
}

} // namespace plat
