/*
 * Loads a PNG through SDL_image and frees it straight after, since SDL_SetWindowIcon keeps its own
 * copy.
 */
#include "platform/sdl/window_icon.hpp"

#include <SDL_image.h>

namespace plat {

void set_window_icon(SDL_Window* window, const Manifest& assets) {
    SDL_Surface* icon = IMG_Load((assets.dir() / "window_icon.png").string().c_str());
    if (!icon) return;
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

} // namespace plat
