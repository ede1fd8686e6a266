// The game in a web page. The browser owns the loop: it calls us once per animation frame, and
// the pacer turns those calls into the game's own steps, so a fast display does not speed the
// game up and a slow one skips pictures, not time.
#include <SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "app/frame_pacer.hpp"
#include "app/game.hpp"
#include "platform/sdl/sdl_backend.hpp"
#include "platform/web/page.hpp"
#include "shell/lang.hpp"

namespace {

struct BrowserRun {
    std::unique_ptr<app::Game> game;
    app::FramePacer pacer;
    bool first_shown = false;
    long calls = 0;
    long drawn = 0;
    double busy_ms = 0; // time spent inside our frame callbacks
};

// The browser calls back into plain functions, so the run lives here for the page's lifetime.
BrowserRun* browser_run = nullptr;

void browser_frame() {
    BrowserRun& r = *browser_run;
    app::Game& game = *r.game;
    const double started = emscripten_get_now();
    const double tick = game.step_seconds();
    const int steps = r.pacer.due(game.backend().seconds(), tick);
    bool running = true;
    for (int i = 0; i < steps && running; ++i) {
        // Of a catch-up, only the last step is drawn: nobody would see the others.
        game.world().set_drawing(i + 1 == steps);
        running = game.frame();
    }
    game.world().set_drawing(true);
    ++r.calls;
    if (steps > 0) ++r.drawn;
    r.busy_ms += emscripten_get_now() - started;
    if (!running) {
        // A page cannot close itself: it says goodbye instead, and can start the game again.
        emscripten_cancel_main_loop();
        const std::string lang(shell::lang_code(game.globals().lang));
        r.game.reset();
        plat::web::show_goodbye(lang);
        return;
    }
    if (steps > 0 && !r.first_shown) {
        r.first_shown = true;
        plat::web::first_frame_shown();
    }
}

std::vector<std::string> split_kinds(const char* kinds) {
    std::vector<std::string> out;
    std::istringstream in(kinds ? kinds : "");
    for (std::string k; std::getline(in, k, ',');)
        if (!k.empty()) out.push_back(k);
    return out;
}

} // namespace

// For the page and its tests: the same JSON a headless run prints, with the instances of the
// comma-separated kinds listed; "null" once the game has ended.
extern "C" EMSCRIPTEN_KEEPALIVE const char* morbrindle_state(const char* kinds) {
    static std::string text;
    text = browser_run && browser_run->game ? browser_run->game->dump(split_kinds(kinds)).dump() : "null";
    return text.c_str();
}

// The page covers the game (an upright phone): as when the window loses focus, a level opens
// its pause menu.
extern "C" EMSCRIPTEN_KEEPALIVE void morbrindle_pause() {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&e);
}

// The player's language (ENG, POR, SPA), or "" before one is chosen: the page's own words
// follow it.
extern "C" EMSCRIPTEN_KEEPALIVE const char* morbrindle_lang() {
    static std::string code;
    code = browser_run && browser_run->game ? std::string(shell::lang_code(browser_run->game->globals().lang)) : "";
    return code.c_str();
}

// How the loop has been running: callbacks, drawn frames, steps and the time spent in them.
extern "C" EMSCRIPTEN_KEEPALIVE const char* morbrindle_timing() {
    static std::string text;
    if (!browser_run) return "null";
    const BrowserRun& r = *browser_run;
    nlohmann::json j = {{"calls", r.calls},
                        {"drawn", r.drawn},
                        {"steps", r.game ? r.game->frames_run() : 0},
                        {"busy_ms", r.busy_ms}};
    text = j.dump();
    return text.c_str();
}

int main() {
    try {
        app::Options options;
        options.save_dir = plat::web::save_folder();
        plat::Manifest assets = [] {
            try {
                return plat::Manifest::load("/assets");
            } catch (const std::exception& e) {
                throw app::StartError{e.what()};
            }
        }();
        auto game = std::make_unique<app::Game>(options, std::move(assets), [](const plat::Manifest& m, plat::EventLog& ev) {
            ev.set_enabled(false);
            return plat::make_sdl_backend(m, ev);
        });
        game->store().set_on_saved(plat::web::flush_saves);
        browser_run = new BrowserRun;
        browser_run->game = std::move(game);
    } catch (const app::StartError& e) {
        std::cerr << "morbrindle: " << e.message << "\n";
        plat::web::show_failure(e.message);
        return e.exit_code;
    } catch (const std::exception& e) {
        std::cerr << "morbrindle: " << e.what() << "\n";
        plat::web::show_failure(e.what());
        return 1;
    }
    // 0: at the display's own rate; the pacer decides how many steps each call owes.
    emscripten_set_main_loop(browser_frame, 0, 1);
    return 0;
}
