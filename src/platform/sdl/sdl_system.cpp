#include "platform/sdl/sdl_system.hpp"

#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <string_view>
#include <iostream>

#ifdef __EMSCRIPTEN__
#include "platform/web/page.hpp"
#endif

namespace plat {

#ifndef __EMSCRIPTEN__
namespace {

// SDL starts the desktop's opener in a grandchild it never waits for, so an opener that is not
// installed still counts as success there; it is looked for on the PATH first.
bool opener_installed() {
    const char* path = std::getenv("PATH");
    std::string_view dirs = path ? path : "";
    while (!dirs.empty()) {
        const std::size_t colon = dirs.find(':');
        const std::string dir(dirs.substr(0, colon));
        dirs.remove_prefix(colon == std::string_view::npos ? dirs.size() : colon + 1);
        if (!dir.empty() && ::access((dir + "/xdg-open").c_str(), X_OK) == 0) return true;
    }
    return false;
}

} // namespace
#endif

void SdlSystem::open_link(const std::string& url) {
#ifdef __EMSCRIPTEN__
    // A page has no desktop opener: the link gets a tab of its own.
    web::open_tab(url);
#else
    // SDL hands the address to the desktop's opener as one argument; no shell ever sees it.
    std::string why = "no xdg-open is installed";
    if (opener_installed()) {
        if (SDL_OpenURL(url.c_str()) == 0) return;
        why = SDL_GetError();
    }
    std::cerr << "morbrindle: cannot open " << url << ": " << why << "\n";
    // The player can still paste the address into a browser or a mail program.
    const bool copied = SDL_SetClipboardText(url.c_str()) == 0;
    video_.show_notice((copied ? words().link_copied : words().link_failed) + "\n" + url);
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
        video_.show_notice(words().text_copied);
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
