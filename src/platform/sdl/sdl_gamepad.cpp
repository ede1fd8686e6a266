/*
 * Opens and closes controllers as they come and go, and turns their button and stick events into
 * entries of the shared pad table, keyed by SDL's instance id. Handles, stick positions and table
 * entries share that key, so unplugging a pad clears all three. The latest button press is also
 * kept apart until take_pressed() collects it.
 */
#include "platform/sdl/sdl_gamepad.hpp"

#include <algorithm>
#include <iostream>

namespace plat {

std::optional<PadButton> pad_button_of(Uint8 sdl_button) {
    switch (sdl_button) {
    case SDL_CONTROLLER_BUTTON_A: return PadButton::A;
    case SDL_CONTROLLER_BUTTON_B: return PadButton::B;
    case SDL_CONTROLLER_BUTTON_X: return PadButton::X;
    case SDL_CONTROLLER_BUTTON_Y: return PadButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK: return PadButton::Select;
    case SDL_CONTROLLER_BUTTON_START: return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return PadButton::LB;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return PadButton::RB;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadButton::DpadRight;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadButton::DpadDown;
    default: return std::nullopt;
    }
}

SdlGamepads::SdlGamepads() {
    // Pads already plugged in arrive as added events once the subsystem is up.
    started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!started_) std::cerr << "morbrindle: no gamepads (" << SDL_GetError() << "); the keyboard still plays\n";
}

SdlGamepads::~SdlGamepads() {
    // The handles are closed while the subsystem that owns them is still up. It is stopped only if
    // it started, because SDL counts starts and stops.
    for (auto& [id, pad] : open_) SDL_GameControllerClose(pad);
    open_.clear();
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlGamepads::added(int device_index) {
    // Opening a pad that is already open returns the same handle with its count raised, so the
    // extra close below only takes that count back.
    SDL_GameController* pad = SDL_GameControllerOpen(device_index);
    if (!pad) {
        std::cerr << "morbrindle: a gamepad was plugged in but cannot be opened: " << SDL_GetError() << "\n";
        return;
    }
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    // A pad already open (announced twice at start-up) keeps its first handle.
    if (!open_.emplace(id, pad).second) SDL_GameControllerClose(pad);
}

void SdlGamepads::removed(SDL_JoystickID id) {
    if (auto it = open_.find(id); it != open_.end()) {
        SDL_GameControllerClose(it->second);
        open_.erase(it);
    }
    sticks_.erase(id);
    // Without this the table would go on holding buttons of a pad that can no longer send their
    // release.
    keys_.remove(id);
}

bool SdlGamepads::handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
        // For this event the number is a device index, good only for opening; in the other
        // controller events it is the instance id.
        added(event.cdevice.which);
        return true;
    case SDL_CONTROLLERDEVICEREMOVED:
        removed(event.cdevice.which);
        return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        if (const auto b = pad_button_of(event.cbutton.button)) {
            keys_.button(event.cbutton.which, *b, event.type == SDL_CONTROLLERBUTTONDOWN);
            // A release does not clear this, so a quick press and release is still reported.
            if (event.type == SDL_CONTROLLERBUTTONDOWN) last_pressed_ = static_cast<int>(*b);
        }
        // Buttons without a counterpart are consumed as well, so the caller does not look at them
        // again.
        return true;
    case SDL_CONTROLLERAXISMOTION: {
        const SDL_ControllerAxisEvent& a = event.caxis;
        if (a.axis != SDL_CONTROLLER_AXIS_LEFTX && a.axis != SDL_CONTROLLER_AXIS_LEFTY) return true;
        // An event carries one axis, so the other one is remembered here; a pad's first motion
        // creates the pair at 0, 0. The clamp matters at the far end, where -32768 / 32767 falls
        // just below -1.
        auto& [x, y] = sticks_[a.which];
        (a.axis == SDL_CONTROLLER_AXIS_LEFTX ? x : y) = std::clamp(a.value / 32767.0, -1.0, 1.0);
        keys_.stick(a.which, x, y);
        return true;
    }
    case SDL_CONTROLLERDEVICEREMAPPED:
        return true;
    default:
        return false;
    }
}

} // namespace plat
