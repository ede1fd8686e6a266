/*
 * Finds out whether a window manager is running by reading a property of the X root window,
 * through Xlib functions looked up at run time. SdlVideo::toggle_fullscreen asks before it enters
 * fullscreen, and stretches a borderless window over the display itself when the answer is false.
 * Whatever stops the check before the root window can be queried gives true, which keeps SDL's
 * ordinary fullscreen request.
 */
#include "platform/sdl/sdl_window_manager.hpp"

#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <dlfcn.h>
#endif

namespace plat {

bool has_window_manager(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    // SDL reads the version to learn the struct's layout, so it must be filled in before the call
    // below.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
    // SDL has loaded Xlib already; borrowing its functions keeps the game free of a link to it.
    void* xlib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (!xlib) return true;
    using InternAtom = Atom (*)(Display*, const char*, Bool);
    using GetProperty = int (*)(Display*, Window, Atom, long, long, Bool, Atom, Atom*, int*, unsigned long*,
                                unsigned long*, unsigned char**);
    using Free = int (*)(void*);
    using RootOf = Window (*)(Display*);
    auto intern = reinterpret_cast<InternAtom>(dlsym(xlib, "XInternAtom"));
    auto get_property = reinterpret_cast<GetProperty>(dlsym(xlib, "XGetWindowProperty"));
    auto x_free = reinterpret_cast<Free>(dlsym(xlib, "XFree"));
    auto root_of = reinterpret_cast<RootOf>(dlsym(xlib, "XDefaultRootWindow"));
    bool present = true;
    if (intern && get_property && x_free && root_of) {
        Display* d = info.info.x11.display;
        // A window manager that follows the desktop conventions names its check window on the root.
        const Atom check = intern(d, "_NET_SUPPORTING_WM_CHECK", True);
        // With all four functions found, the answer turns to false until the property proves
        // otherwise.
        present = false;
        if (check != None) {
            Atom type = None;
            int format = 0;
            unsigned long count = 0, after = 0;
            unsigned char* data = nullptr;
            if (get_property(d, root_of(d), check, 0, 1, False, XA_WINDOW, &type, &format, &count, &after, &data) ==
                    Success &&
                data) {
                present = count == 1;
                x_free(data);
            }
        }
    }
    dlclose(xlib);
    return present;
#else
    (void)window;
    return true;
#endif
}

} // namespace plat
