// The backend for runs without a window: tests, replays and pictures made on a server.
//
// Input comes from a script, sound is simulated, links, shares, screenshots and the end of
// the game are written to the event log, and time passes only when the loop sleeps, so a run
// never waits and always comes out the same.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/headless/headless_audio.hpp"
#include "platform/headless/headless_system.hpp"
#include "platform/headless/headless_video.hpp"
#include "platform/headless/input_script.hpp"
#include "platform/controls.hpp"
#include "platform/platform.hpp"
#include "platform/pointer_pace.hpp"

namespace plat {

struct HeadlessOptions {
    int display_w = 1920, display_h = 1080;
    // Where write_shot() puts the last picture; empty: nothing is painted at all.
    std::string shot_path;
    std::vector<ScriptEvent> script;
    bool touch_only = false; // play as a phone would: a touch screen and nothing else
};

class HeadlessBackend final : public Backend {
public:
    HeadlessBackend(const Manifest& assets, EventLog& events, HeadlessOptions options);

    Video& video() override { return video_; }
    Audio& audio() override { return audio_; }
    Input& input() override { return input_; }
    System& system() override { return system_; }
    // Applies the script's events of this frame, and stamps the event log with the frame.
    bool pump(long frame) override;
    double seconds() const override { return clock_; }
    void sleep(double seconds) override;
    void set_controls(const Controls& controls) override;

    HeadlessVideo& headless_video() { return video_; }
    HeadlessAudio& headless_audio() { return audio_; }
    const HeadlessAudio& headless_audio() const { return audio_; }
    // Writes the last frame's picture to the shot path; false without a shot path or on failure.
    bool write_shot();
    // The next frames picture a whole room (world rectangle) rather than the view; see
    // HeadlessVideo::show_whole_room.
    void shoot_whole_room(const Rect& room) { video_.show_whole_room(room); }

private:
    void apply(const ScriptEvent& ev);

    EventLog& events_;
    HeadlessOptions options_;
    HeadlessVideo video_;
    HeadlessAudio audio_;
    HeadlessSystem system_;
    Input input_;
    PointerPace pace_;
    std::size_t next_event_ = 0;
    std::optional<std::pair<double, double>> touch_;
    std::vector<std::pair<double, double>> taps_; // touches that began this frame
    double clock_ = 0;
    void apply_keys();

    bool keyboard_[kKeyCount] = {}; // the game keys the script holds down (`down` lines)
    std::vector<KeyCode> physical_; // the keyboard keys it holds (`keydown` lines)
    PadKeys pads_;
    Controls controls_;
};

std::unique_ptr<HeadlessBackend> make_headless_backend(const Manifest& assets, EventLog& events,
                                                       HeadlessOptions options);

} // namespace plat
