// Sound without a sound card: channels that stay busy for as long as each sound would play,
// on a clock that moves only when the frame loop ticks it, so runs repeat exactly.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/assets.hpp"
#include "platform/events.hpp"
#include "platform/platform.hpp"

namespace plat {

class HeadlessAudio final : public Audio {
public:
    static constexpr int kDefaultChannels = 15;
    // How long a sound whose file tells nothing (missing, not a WAV) is taken to play.
    static constexpr double kUnknownLength = 1.0;

    HeadlessAudio(const Manifest& assets, EventLog& events);

    void set_channels(int count) override;
    void play(int sound, int priority, bool loop) override;
    bool is_playing(int sound) const override;
    void pause(int sound) override;
    void resume(int sound) override;
    bool is_paused(int sound) const override;
    void stop_all() override;
    void tick(double seconds) override;
    void set_volumes(int music, int effects) override;

    std::vector<Playing> playing() const override;
    int music_volume() const override { return music_; }
    int effects_volume() const override { return effects_; }

    int channels() const { return static_cast<int>(channels_.size()); }
    int busy_channels() const;
    double length_of(int sound); // seconds, from the sound's WAV header

private:
    struct Channel {
        int sound = -1; // -1: free
        int priority = 0;
        double left = 0; // seconds still to play
        bool loop = false, paused = false;
    };

    const Manifest& assets_;
    EventLog& events_;
    std::vector<Channel> channels_;
    std::vector<std::optional<double>> lengths_;
    bool warned_unknown_ = false;
    int music_ = 100, effects_ = 100;
};

} // namespace plat
