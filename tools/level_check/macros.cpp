#include "level_check/macros.hpp"

namespace level_check {

namespace {

std::vector<Macro> make() {
    std::vector<Macro> m;
    for (unsigned dir : {kLeft, kRight}) {
        const std::string way = dir == kLeft ? "left" : "right";
        for (int f : {4, 12, 30, 60, 150}) m.push_back({"walk " + way + " " + std::to_string(f), {{f, dir}}});
        // A jump that steers at once, for so long; from a run-up; steering only from its top.
        for (int f : {8, 16, 26, 40}) m.push_back({"jump " + way + " " + std::to_string(f), {{1, kUp | dir}, {f, dir}}});
        m.push_back({"run 12 and jump " + way, {{12, dir}, {1, kUp | dir}, {30, dir}}});
        m.push_back({"jump and steer " + way + " late", {{1, kUp}, {12, 0}, {30, dir}}});
        m.push_back({"drop and steer " + way, {{1, kDown}, {20, dir}}, true});
        // Walking with the climb key held takes the first ladder the box meets; at the top of
        // one, a step off to the side.
        // The tallest ladders take some 400 frames to climb under water.
        m.push_back({"walk " + way + " to a ladder and climb", {{180, dir | kLadder}, {420, kLadder}}});
        m.push_back({"climb and step off " + way, {{450, kLadder}, {30, kLadder | dir}, {10, dir}}});
        m.push_back({"swim " + way, {{500, dir}}, false, true});
        // Moving pieces start afresh with every try: a wait first meets them later in their round.
        for (int w : {70, 160, 250}) {
            m.push_back({"wait " + std::to_string(w) + " and walk " + way, {{w, 0}, {150, dir}}});
            m.push_back({"wait " + std::to_string(w) + " and jump " + way, {{w, 0}, {1, kUp | dir}, {26, dir}}});
        }
    }
    m.push_back({"jump", {{1, kUp}}});
    m.push_back({"drop", {{1, kDown}}, true});
    m.push_back({"climb", {{450, kLadder}}});
    m.push_back({"wait 120", {{120, 0}}});
    m.push_back({"wait 300", {{300, 0}}});
    return m;
}

} // namespace

const std::vector<Macro>& macros() {
    static const std::vector<Macro> list = make();
    return list;
}

} // namespace level_check
