// Input scripts for headless runs of the real game, written tap by tap.
#pragma once

#include <string>

namespace menus_test {

// Frame 1 belongs to the start-up room; a room named with --room runs from frame 2.
class Script {
public:
    Script& tap(long frame, double x, double y) {
        text_ += line(frame, "press", x, y) + line(frame + 1, "release", x, y);
        return *this;
    }
    // A press and its release that reach the game together, as a quick mouse click does.
    Script& click(long frame, double x, double y) {
        text_ += line(frame, "press", x, y) + line(frame, "release", x, y);
        return *this;
    }
    Script& key(long frame, const char* name) {
        text_ += std::to_string(frame) + " down " + name + "\n" + std::to_string(frame + 1) + " up " + name + "\n";
        return *this;
    }
    Script& back(long frame) {
        text_ += std::to_string(frame) + " down back\n" + std::to_string(frame + 1) + " up back\n";
        return *this;
    }
    const std::string& text() const { return text_; }

private:
    static std::string line(long frame, const char* verb, double x, double y) {
        return std::to_string(frame) + " " + verb + " " + std::to_string(static_cast<int>(x)) + " " +
               std::to_string(static_cast<int>(y)) + "\n";
    }
    std::string text_;
};

} // namespace menus_test
