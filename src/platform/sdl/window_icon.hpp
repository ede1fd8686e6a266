// The game's icon on its window, so a window manager shows it in its task list and title bar
// rather than a generic one.
#pragma once

#include <SDL.h>

#include "platform/assets.hpp"

namespace plat {

// Sets window_icon.png from the asset folder as the window's icon; without it (an older asset
// folder) the window keeps whatever the desktop gives it.
void set_window_icon(SDL_Window* window, const Manifest& assets);

} // namespace plat
