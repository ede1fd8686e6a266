#include "platform/sdl/sdl_system.hpp"

#include <cctype>
#include <iostream>

#ifdef __EMSCRIPTEN__
#include "platform/web/page.hpp"
#endif

namespace plat {

void SdlSystem::open_link(const std::string& url) {
#ifdef __EMSCRIPTEN__
    // A page has no desktop opener: the link gets a tab of its own.
    web::open_tab(url);
#else
    // SDL hands the address to the desktop's opener as one argument; no shell ever sees it.
    if (SDL_OpenURL(url.c_str()) != 0) std::cerr << "morbrindle: cannot open " << url << ": " << SDL_GetError() << "\n";
#endif
}

void SdlSystem::share_text(const std::string& text) {
    // A desktop has no share sheet: the clipboard is the nearest thing, and the player is told.
#ifdef __EMSCRIPTEN__
    // SDL's clipboard stays inside a page; the browser's is the one the player can paste from.
    const bool copied = web::copy_text(text);
#else
    const bool copied = SDL_SetClipboardText(text.c_str()) == 0;
#endif
    if (copied) {
        video_.show_notice("Copied to the clipboard");
    } else {
        std::cerr << "morbrindle: cannot put the text on the clipboard: " << SDL_GetError() << "\n";
    }
}

void SdlSystem::keep_screen_on() { SDL_DisableScreenSaver(); }

std::string SdlSystem::os_name() const {
    std::string name = SDL_GetPlatform();
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

bool SdlSystem::take_paused_by_system() {
    const bool was = paused_;
    paused_ = false;
    return was;
}

} // namespace plat
