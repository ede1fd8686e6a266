/*
 * Joins the SDL window, sound, input and system parts into one Backend and feeds them from SDL's
 * event queue. Each pump opens an input frame, offers every waiting event to the input first,
 * deals with what it declines (quitting, lost focus, resizing, lost textures), then closes the
 * frame so the game reads a finished state. SDL itself is a member too, so the order of the
 * members decides what starts and stops when.
 */
#include "platform/sdl/sdl_backend.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <stdexcept>
#include <string>

#include "platform/sdl/sdl_audio.hpp"
#include "platform/sdl/sdl_input.hpp"
#include "platform/sdl/sdl_system.hpp"
#include "platform/sdl/sdl_video.hpp"

// SDL 2.0.22 named the hint that SDL_VIDEODRIVER has always been read through (the browser
// build's SDL is older).
#if !SDL_VERSION_ATLEAST(2, 0, 22)
#define SDL_HINT_VIDEODRIVER "SDL_VIDEODRIVER"
#endif

namespace plat {

namespace {

// SDL itself, started before everything else the backend holds and stopped after it.
class SdlLibrary {
public:
    SdlLibrary() {
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            // Copied before SDL_Quit, since SDL_GetError returns a pointer into SDL's own storage.
            const std::string why = SDL_GetError();
            SDL_Quit();
            throw std::runtime_error("cannot open a display: " + why);
        }
        // With no screen at all SDL falls back to drawing nowhere; a player would see nothing,
        // so that counts as no display unless someone asked for it by name.
        const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
        // With SDL_VIDEODRIVER set to dummy the two names match and the start goes on; with it
        // unset, the same driver ends in the exception.
        if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
            // A constructor that throws never gets its destructor run, so SDL is shut down by
            // hand.
            SDL_Quit();
            throw std::runtime_error("cannot open a display: no screen was found (is DISPLAY set?); "
                                     "--headless runs without one");
        }
        IMG_Init(IMG_INIT_PNG);
    }
    ~SdlLibrary() {
        IMG_Quit();
        SDL_Quit();
    }
    SdlLibrary(const SdlLibrary&) = delete;
    SdlLibrary& operator=(const SdlLibrary&) = delete;
};

class SdlBackend final : public Backend {
public:
    explicit SdlBackend(const Manifest& assets)
        : video_(assets), audio_(assets), system_(video_), sdl_input_(input_, video_),
          start_(SDL_GetPerformanceCounter()), frequency_(static_cast<double>(SDL_GetPerformanceFrequency())) {}

    Video& video() override { return video_; }
    Audio& audio() override { return audio_; }
    Input& input() override { return input_; }
    System& system() override { return system_; }

    // quit_ is never cleared, so once a quit event has come every later call returns false as
    // well. The queue is still drained to its end after a quit.
    bool pump(long /*frame*/) override {
        sdl_input_.begin_frame();
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (sdl_input_.handle(e)) continue;
            switch (e.type) {
            case SDL_QUIT: quit_ = true; break;
            case SDL_APP_WILLENTERBACKGROUND: paused(); break;
            case SDL_RENDER_TARGETS_RESET: video_.targets_reset(); break;
            case SDL_RENDER_DEVICE_RESET: video_.device_reset(); break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED) paused();
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) video_.window_resized(e.window.data1, e.window.data2);
                break;
            default: break;
            }
        }
        sdl_input_.end_frame();
        return !quit_;
    }

    double seconds() const override {
        // The ticks are subtracted as integers before the conversion, which keeps precision
        // however large the counter is. At 10,000,000 ticks a second, a difference of 25,000,000
        // gives 2.5.
        return static_cast<double>(SDL_GetPerformanceCounter() - start_) / frequency_;
    }

    void sleep(double seconds) override {
        // The cast drops the fraction: 0.0167 seconds asks for 16 milliseconds. A negative time
        // must not reach it, as it would not fit the unsigned type.
        if (seconds > 0) SDL_Delay(static_cast<Uint32>(seconds * 1000));
    }

private:
    // Key and button releases may go to another window from here on, so whatever is held is let go
    // now.
    void paused() {
        system_.paused_by_system();
        sdl_input_.release_all();
    }

    // Members are built from top to bottom and destroyed in reverse. system_ is built from video_,
    // and sdl_input_ from input_ and video_, so each must stay below what it uses.
    SdlLibrary library_;
    SdlVideo video_;
    SdlAudio audio_;
    Input input_;
    SdlSystem system_;
    SdlInput sdl_input_;
    Uint64 start_;
    double frequency_;
    bool quit_ = false;
};

} // namespace

std::unique_ptr<Backend> make_sdl_backend(const Manifest& assets, EventLog& /*events*/) {
    return std::make_unique<SdlBackend>(assets);
}

} // namespace plat
