// Gamepads in a window: SDL's game controllers, plugged in and out while the game runs, read
// into the shared pad table (platform/pad_keys.hpp).
#pragma once

#include <SDL.h>

#include <map>
#include <optional>
#include <utility>

#include "platform/pad_keys.hpp"

namespace plat {

// The pad button an SDL controller button stands for; nullopt for one the game leaves unused.
std::optional<PadButton> pad_button_of(Uint8 sdl_button);

class SdlGamepads {
public:
    // Starts SDL's controller support; where that fails the game plays on with the keyboard.
    SdlGamepads();
    ~SdlGamepads();
    SdlGamepads(const SdlGamepads&) = delete;
    SdlGamepads& operator=(const SdlGamepads&) = delete;

    // True when the event was a controller's; keys() then tells what the pads hold.
    bool handle(const SDL_Event& event);
    const PadKeys& keys() const { return keys_; }
    // The button that went down last since the last call, -1 for none.
    int take_pressed() { return std::exchange(last_pressed_, -1); }
    // The window lost focus: no button-up would come, so nothing stays held.
    void release_all() { keys_.release_all(); }
    int connected() const { return static_cast<int>(open_.size()); }

private:
    void added(int device_index);
    void removed(SDL_JoystickID id);

    bool started_ = false;
    std::map<SDL_JoystickID, SDL_GameController*> open_;
    std::map<SDL_JoystickID, std::pair<double, double>> sticks_; // the left stick of each pad
    PadKeys keys_;
    int last_pressed_ = -1;
};

} // namespace plat
