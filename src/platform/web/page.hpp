// What the web page around the game does for it: the browser's own versions of the services a
// desktop gets from the operating system. Built only for the browser.
#pragma once

#include <string>

namespace plat::web {

// Opens the address in a new tab; the game keeps running in its own.
void open_tab(const std::string& url);
// Puts the text on the clipboard. False when the page has no clipboard at all.
bool copy_text(const std::string& text);
// Writes the save folder through to the browser's storage; saves that come while one is
// being written are gathered into the next.
void flush_saves();
// The game has ended: the page shows its goodbye in the player's language (ENG, POR, SPA),
// with a way to start again.
void show_goodbye(const std::string& lang);
// The game could not start: the page says why, with a way to try again.
void show_failure(const std::string& why);
// The first picture is on screen: the page hides its loading bar.
void first_frame_shown();
// The display the game is fitted to: the browser window held in landscape, in device pixels,
// so a game started on an upright phone fills the screen once the phone is turned.
void landscape_size(int& w, int& h);
// The folder the page mounted on the browser's storage and loaded before the game started.
const char* save_folder();

} // namespace plat::web
