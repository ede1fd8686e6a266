// Whether a window manager runs on the window's desktop. Fullscreen is a request to the window
// manager; on a bare X server (a kiosk, a test display) nobody answers it, and SDL then
// believes in a fullscreen window that never came.
#pragma once

#include <SDL.h>

namespace plat {

// False only on an X display without a window manager; true everywhere else (Wayland, other
// systems, the web), and when it cannot be told.
bool has_window_manager(SDL_Window* window);

} // namespace plat
