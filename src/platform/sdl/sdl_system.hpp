// The operating system's services through SDL.
#pragma once

#include "platform/platform.hpp"
#include "platform/sdl/sdl_video.hpp"

namespace plat {

class SdlSystem final : public System {
public:
    explicit SdlSystem(SdlVideo& video) : video_(video) {}

    void open_link(const std::string& url) override;
    void share_text(const std::string& text) override;
    void keep_screen_on() override;
    std::string os_name() const override;
    bool take_paused_by_system() override;
    void end_game() override { end_ = true; }
    bool end_requested() const override { return end_; }

    // The window lost focus, was minimised, or the app was sent to the background.
    void paused_by_system() { paused_ = true; }

private:
    SdlVideo& video_;
    bool paused_ = false;
    bool end_ = false;
};

} // namespace plat
