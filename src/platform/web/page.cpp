/*
 * Thin C++ wrappers over small JavaScript bodies. Strings cross as C pointers, which the script
 * decodes with UTF8ToString before using them, and several calls go on to functions the page must
 * have put on Module beforehand.
 */
#include "platform/web/page.hpp"

#include <emscripten.h>

namespace plat::web {

namespace {

// "noopener" keeps the new tab from reaching back into the game's page.
EM_JS(void, js_open_tab, (const char* url), { window.open(UTF8ToString(url), "_blank", "noopener"); });

EM_JS(int, js_copy_text, (const char* text), {
    const t = UTF8ToString(text);
    if (navigator.clipboard && navigator.clipboard.writeText) {
        // The browser settles this later, so 1 is returned before the outcome is known. A refusal
        // falls back to copying by hand, and t, a JavaScript string, outlives the C++ text.
        navigator.clipboard.writeText(t).catch(function () { Module.morbrindleCopyByHand(t); });
        return 1;
    }
    return Module.morbrindleCopyByHand(t) ? 1 : 0;
});

EM_JS(void, js_flush_saves, (), { Module.morbrindleFlushSaves(); });
EM_JS(void, js_show_goodbye, (const char* lang), { Module.morbrindleGoodbye(UTF8ToString(lang)); });
EM_JS(void, js_failed, (const char* why), { if (Module.onAbort) Module.onAbort(UTF8ToString(why)); });
EM_JS(void, js_first_frame, (), { Module.morbrindleFirstFrame(); });
// Sides are picked by length, not by axis: a 390 x 844 window at ratio 3 gives 2532 for the longer
// and 1170 for the shorter.
EM_JS(int, js_window_side, (int longer), {
    const ratio = window.devicePixelRatio || 1;
    const w = window.innerWidth, h = window.innerHeight;
    return Math.round((longer ? Math.max(w, h) : Math.min(w, h)) * ratio);
});

} // namespace

void open_tab(const std::string& url) { js_open_tab(url.c_str()); }
bool copy_text(const std::string& text) { return js_copy_text(text.c_str()) != 0; }
void flush_saves() { js_flush_saves(); }
void show_goodbye(const std::string& lang) { js_show_goodbye(lang.c_str()); }
void show_failure(const std::string& why) { js_failed(why.c_str()); }
void first_frame_shown() { js_first_frame(); }
void landscape_size(int& w, int& h) {
    w = js_window_side(1);
    h = js_window_side(0);
}
const char* save_folder() { return "/save"; }

} // namespace plat::web
