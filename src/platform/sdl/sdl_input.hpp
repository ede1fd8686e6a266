// Turns SDL's keyboard, mouse and touch events into the frame's Input.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "platform/controls.hpp"
#include "platform/platform.hpp"
#include "platform/pointer_pace.hpp"
#include "platform/sdl/sdl_gamepad.hpp"
#include "platform/sdl/sdl_video.hpp"

namespace plat {

class SdlInput {
public:
    SdlInput(Input& input, SdlVideo& video);

    void begin_frame();
    // True when the event was input (keyboard, mouse, touch or gamepad) and has been used.
    bool handle(const SDL_Event& event);
    void end_frame();
    // Focus went elsewhere: nothing stays held, since no key-up would ever come.
    void release_all();
    void set_controls(const Controls& controls);

private:
    void key(const SDL_KeyboardEvent& e);
    void apply_keys();
    std::pair<double, double> overlay_point(double wx, double wy) const;
    std::pair<double, double> finger_point(const SDL_TouchFingerEvent& e) const;

    Input& input_;
    SdlVideo& video_;
    std::vector<KeyCode> held_; // the keyboard keys held down
    Controls controls_;
    SdlGamepads pads_;
    PointerPace pace_;
    bool mouse_down_ = false;
    std::pair<double, double> mouse_{-1, -1};
    std::map<SDL_FingerID, std::pair<double, double>> fingers_;
    std::optional<SDL_FingerID> pointer_finger_; // the finger that moves the pointer
    std::vector<std::pair<double, double>> taps_; // touches that began this frame
};

} // namespace plat
