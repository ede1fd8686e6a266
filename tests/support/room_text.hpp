// A built room in words, for comparing two ways of building it: its size and backdrop, then
// each instance's kind, place, scale, turn and settings (in name order, as an editor may
// write them in any order).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "engine/room.hpp"

namespace testing_support {

inline std::string room_text(const eng::RoomDef& room) {
    std::ostringstream s;
    s.precision(17);
    s << "room " << room.width << " x " << room.height << " fps " << room.fps << " colour " << room.background_color << "\n";
    for (const eng::Background& b : room.backgrounds)
        s << "bg " << b.sprite << " " << b.x << "," << b.y << " " << b.hspeed << "," << b.vspeed << " " << b.htile
          << b.vtile << b.foreground << "\n";
    for (const eng::PlacedInstance& p : room.instances) {
        s << p.kind << " at " << p.x << "," << p.y << " scale " << p.xscale << "," << p.yscale << " angle " << p.angle;
        std::vector<std::string> props;
        for (const auto& [name, v] : p.properties)
            props.push_back(name + "=" + std::to_string(static_cast<int>(v.type)) + ":" + testing::PrintToString(v.number) +
                            ":" + (v.boolean ? "t" : "f") + ":" + v.text);
        std::sort(props.begin(), props.end());
        for (const std::string& prop : props) s << " " << prop;
        s << "\n";
    }
    return s.str();
}

} // namespace testing_support
