// A room as data: its size, frame rate, background layers, placed instances with their own
// room code (properties applied right after creation), and the entry code run after them.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/fields.hpp"

namespace eng {

class World;

struct PlacedInstance {
    std::string kind;
    double x = 0, y = 0;
    double xscale = 1, yscale = 1, angle = 0;
    std::vector<std::pair<std::string, PropertyValue>> properties;
    std::string source; // where it came from, for error messages ("level_1.tmj object 12")
};

struct Background {
    std::string sprite; // empty: layer unused
    double x = 0, y = 0;
    double hspeed = 0, vspeed = 0;
    bool htile = false, vtile = false;
    bool visible = true;
    bool foreground = false;
};

struct View {
    double x = 0, y = 0, w = 480, h = 270;
    bool visible = true;
};

struct RoomDef {
    std::string name;
    double width = 480, height = 270;
    int fps = 60;
    unsigned background_color = 0x000000;
    std::vector<Background> backgrounds; // layers 0, 1, 2, ...
    std::vector<PlacedInstance> instances;
    std::function<void(World&)> entry_code; // may be empty
    View view;
};

} // namespace eng
