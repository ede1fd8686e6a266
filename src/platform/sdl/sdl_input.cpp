#include "platform/sdl/sdl_input.hpp"

#include <array>
#include <string_view>

namespace plat {

namespace {

struct KeyBinding {
    SDL_Keycode code;
    Key key;
};

// Escape is both the back key and itself; the phone's back button arrives as AC_BACK.
constexpr std::array<KeyBinding, 22> kBindings = {{
    {SDLK_LEFT, Key::Left}, {SDLK_RIGHT, Key::Right}, {SDLK_UP, Key::Up}, {SDLK_DOWN, Key::Down},
    {SDLK_l, Key::L}, {SDLK_s, Key::S}, {SDLK_r, Key::R}, {SDLK_m, Key::M}, {SDLK_e, Key::E},
    {SDLK_1, Key::Digit1}, {SDLK_2, Key::Digit2}, {SDLK_3, Key::Digit3}, {SDLK_4, Key::Digit4},
    {SDLK_BACKSPACE, Key::Back}, {SDLK_ESCAPE, Key::Back}, {SDLK_AC_BACK, Key::Back},
    {SDLK_RETURN, Key::Enter}, {SDLK_KP_ENTER, Key::Enter}, {SDLK_SPACE, Key::Space},
    {SDLK_ESCAPE, Key::Escape}, {SDLK_F11, Key::F11}, {SDLK_RETURN2, Key::Enter},
}};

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
    if (down && e.repeat) return;
    if (down) input_.set_last_device(InputDevice::Keyboard);
    if (down && (e.keysym.sym == SDLK_F11 || ((e.keysym.sym == SDLK_RETURN || e.keysym.sym == SDLK_KP_ENTER) &&
                                              (e.keysym.mod & KMOD_ALT)))) {
        video_.toggle_fullscreen();
        if (e.keysym.sym != SDLK_F11) return; // Alt+Enter is not an Enter for the game
    }
    for (std::size_t i = 0; i < kBindings.size(); ++i) {
        if (kBindings[i].code != e.keysym.sym) continue;
        const int k = static_cast<int>(kBindings[i].key);
        const std::uint32_t bit = std::uint32_t{1} << i;
        sources_[k] = down ? (sources_[k] | bit) : (sources_[k] & ~bit);
    }
    apply_keys();
}

void SdlInput::apply_keys() {
    bool keyboard[kKeyCount] = {};
    for (int k = 0; k < kKeyCount; ++k) keyboard[k] = sources_[k] != 0;
    plat::apply_keys(input_, keyboard, pads_.keys());
}

std::pair<double, double> SdlInput::overlay_point(double wx, double wy) const {
    std::pair<double, double> p;
    video_.window_to_overlay(wx, wy, p.first, p.second);
    return p;
}

std::pair<double, double> SdlInput::finger_point(const SDL_TouchFingerEvent& e) const {
    int w = 0, h = 0;
    SDL_GetWindowSize(video_.window(), &w, &h);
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
        if (!pointer_finger_ && !mouse_down_) {
            pointer_finger_ = event.tfinger.fingerId;
            pace_.press(input_, p.first, p.second);
        }
        return true;
    }
    case SDL_FINGERMOTION: {
        const auto p = finger_point(event.tfinger);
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
        const PadKeys before = pads_.keys();
        if (!pads_.handle(event)) return false;
        if (pads_.keys().holds_more_than(before)) input_.set_last_device(InputDevice::Pad);
        apply_keys();
        return true;
    }
    }
}

void SdlInput::end_frame() {
    // A tap that began and ended since the last frame still touches the on-screen keys once.
    std::vector<std::pair<double, double>> touches = taps_;
    for (const auto& [id, p] : fingers_) touches.push_back(p);
    if (mouse_down_) touches.push_back(mouse_);
    input_.set_touches(std::move(touches));
    input_.derive();
}

void SdlInput::release_all() {
    for (int k = 0; k < kKeyCount; ++k) sources_[k] = 0;
    pads_.release_all();
    apply_keys();
    fingers_.clear();
    pace_.release_now(input_);
    mouse_down_ = false;
    pointer_finger_.reset();
}

} // namespace plat
