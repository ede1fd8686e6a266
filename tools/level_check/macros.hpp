// The short runs of input the level check tries from every place the box comes to rest: walks
// of several lengths, jumps at several moments and with run-ups, drops, climbs, waits and long
// swims. Each is a list of holds: so many frames with these keys down.
#pragma once

#include <string>
#include <vector>

namespace level_check {

enum KeyBit : unsigned { kLeft = 1, kRight = 2, kUp = 4, kDown = 8, kLadder = 16 };

struct Hold {
    int frames;
    unsigned keys;
};

struct Macro {
    std::string name;
    std::vector<Hold> holds;
    bool drop = false;       // holds a press of the down key: a drop through a thin platform
    bool in_water = false;   // tried only from a place under water: the long swims
};

// Every macro the check tries, the same list in every run.
const std::vector<Macro>& macros();

} // namespace level_check
