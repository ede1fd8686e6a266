// Every screen a player can meet, run headless in one language, with what its last frame drew
// where: for the check that no two texts collide, and for the contact sheets a person looks at.
#pragma once

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/headless/headless_video.hpp"

namespace tour {

// A language by its stored number and its code.
struct Language {
    double number;
    std::string code;
};
inline std::ostream& operator<<(std::ostream& os, const Language& l) { return os << l.code; }

// Art that no text may cover: the box, the tip signs, the stones.
struct Art {
    std::string sprite;
    plat::Rect box;
};

struct Shot {
    std::string name;  // "main_menu", "select_2", "level_1_tip_3", ...
    std::string room;  // the room the last frame showed
    std::vector<plat::DrawnText> texts;
    std::vector<Art> keep_clear;
    std::filesystem::path picture; // empty unless pictures were asked for
};

struct Options {
    std::filesystem::path assets;  // a built asset folder
    std::filesystem::path pictures; // where each screen's PNG goes; empty: no pictures
    std::filesystem::path languages; // a folder of more languages (records and texts/); empty: none
};

// The languages the game knows with `options`: those of the assets and of options.languages,
// read in. Throws std::runtime_error naming a record that cannot be read.
std::vector<Language> languages(const Options& options);

// Runs every screen in `lang`, handing each one's last frame to `take` as it is made.
void run(const Options& options, const Language& lang, const std::function<void(const Shot&)>& take);

// What is wrong with a screen's texts: two different texts whose ink overlaps, a text over
// art it must keep clear of, and a text that reaches past the 480 x 270 overlay. Copies of one
// text (its shadow, its glow) may overlap each other. One line per fault; empty when the
// screen reads cleanly.
std::vector<std::string> collisions(const Shot& shot);

// The boxes that take part in a fault, for marking them on a picture.
std::vector<plat::Rect> colliding_boxes(const Shot& shot);

} // namespace tour
