// Sound through SDL2_mixer. Without a sound device the game plays on in silence.
#pragma once

#include <SDL_mixer.h>

#include <vector>

#include "platform/assets.hpp"
#include "platform/platform.hpp"

namespace plat {

class SdlAudio final : public Audio {
public:
    explicit SdlAudio(const Manifest& assets);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    void set_channels(int count) override;
    void play(int sound, int priority, bool loop) override;
    bool is_playing(int sound) const override;
    void pause(int sound) override;
    void resume(int sound) override;
    bool is_paused(int sound) const override;
    std::vector<Playing> playing() const override;
    int music_volume() const override { return music_; }
    int effects_volume() const override { return effects_; }
    void stop_all() override;
    void tick(double) override {}
    void set_volumes(int music, int effects) override;

    bool available() const { return open_; }

private:
    Mix_Chunk* chunk(int sound);          // loads on first use
    Mix_Chunk* loaded(int sound) const;   // null when not loaded yet

    const Manifest& assets_;
    bool open_ = false;
    std::vector<Mix_Chunk*> chunks_;
    std::vector<bool> broken_;
    static int mixer_volume(int percent);

    std::vector<int> priority_; // of what each channel plays
    std::vector<bool> looping_; // each channel plays a looping sound (the music)
    int music_ = 100, effects_ = 100;
    bool warned_unknown_ = false;
};

} // namespace plat
