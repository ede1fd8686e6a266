// Input scripts: what a headless run's player does, frame by frame.
//
//     # climb onto the first ledge
//     1   down right
//     40  up right
//     41  press 400 200     # overlay units
//     42  release 400 200
//     90  background
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pad_keys.hpp"
#include "platform/platform.hpp"

namespace plat {

// A script line that cannot be read; the message is "FILE:LINE: what is wrong".
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ScriptEvent {
    enum class Verb { Down, Up, Press, Move, Release, Background, Pad };
    long frame = 1; // frame 1 is the first frame run
    Verb verb = Verb::Down;
    Key key = Key::Left;                 // down, up
    double x = 0, y = 0;                 // press, move, release, in overlay units
    PadButton button = PadButton::A;     // pad
    bool button_down = false;            // pad
    int line = 0;                        // where it stands in the script, for messages
};

// Events in the order they stand in the text, which is frame order. Throws ScriptError on the
// first bad line, and on a line whose frame comes before the line above it.
std::vector<ScriptEvent> parse_input_script(std::string_view text, const std::string& file_name);

} // namespace plat
