// The backend for playing: a window, the sound device, keyboard, mouse and touch.
#pragma once

#include <memory>

#include "platform/events.hpp"
#include "platform/platform.hpp"

namespace plat {

// Throws std::runtime_error, with a message fit for the player, when no display can be opened.
// Without a sound device it warns once on stderr and plays on silently.
std::unique_ptr<Backend> make_sdl_backend(const Manifest& assets, EventLog& events);

} // namespace plat
