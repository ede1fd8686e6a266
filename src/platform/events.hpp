// What the game asked of the outside world, in order, each with the frame it happened in.
// The headless run prints it; the SDL backend keeps nothing.
#pragma once

#include <nlohmann/json.hpp>
#include <vector>

namespace plat {

class EventLog {
public:
    void set_frame(long frame) { frame_ = frame; }
    long frame() const { return frame_; }
    void set_enabled(bool on) { enabled_ = on; }
    void add(nlohmann::json event) {
        if (!enabled_) return;
        event["frame"] = frame_;
        events_.push_back(std::move(event));
    }
    const std::vector<nlohmann::json>& events() const { return events_; }

private:
    long frame_ = 0;
    bool enabled_ = true;
    std::vector<nlohmann::json> events_;
};

} // namespace plat
