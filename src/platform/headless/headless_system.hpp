// The operating system's services, recorded instead of performed.
#pragma once

#include "platform/events.hpp"
#include "platform/platform.hpp"

namespace plat {

class HeadlessSystem final : public System {
public:
    explicit HeadlessSystem(EventLog& events) : events_(events) {}

    void open_link(const std::string& url) override { events_.add({{"type", "link"}, {"url", url}}); }
    void share_text(const std::string& text) override { events_.add({{"type", "share"}, {"text", text}}); }
    void keep_screen_on() override {}
    std::string os_name() const override { return "headless"; }
    bool take_paused_by_system() override {
        const bool was = paused_;
        paused_ = false;
        return was;
    }
    void end_game() override {
        events_.add({{"type", "end"}});
        end_ = true;
    }
    bool end_requested() const override { return end_; }

    // The script's "background": as if the player had switched to another app.
    void send_to_background() { paused_ = true; }

private:
    EventLog& events_;
    bool paused_ = false;
    bool end_ = false;
};

} // namespace plat
