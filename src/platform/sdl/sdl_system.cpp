#include "platform/sdl/sdl_system.hpp"

#include <cctype>
#include <iostream>

namespace plat {

void SdlSystem::open_link(const std::string& url) {
    // SDL hands the address to the desktop's opener as one argument; no shell ever sees it.
    if (SDL_OpenURL(url.c_str()) != 0) std::cerr << "morbrindle: cannot open " << url << ": " << SDL_GetError() << "\n";
}

void SdlSystem::share_text(const std::string& text) {
    // A desktop has no share sheet: the clipboard is the nearest thing, and the player is told.
    if (SDL_SetClipboardText(text.c_str()) == 0) {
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
