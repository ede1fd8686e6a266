/*
 * Plays the game's sounds on mixer channels, loading each sound from disk the first time it is
 * played. play() gets the sample through chunk(), which fills a cache indexed by sound number; the
 * queries, pause() and resume() go through loaded(), which never touches the disk. The mixer
 * itself is asked what a channel holds, while priority_ and looping_ remember, per channel, what
 * it cannot tell. When the device does not open, the cache stays empty, so calls find nothing to
 * act on.
 */
#include "platform/sdl/sdl_audio.hpp"

#include <SDL.h>

#include <algorithm>
#include <iostream>
#include <string>

namespace plat {

namespace {
constexpr int kDefaultChannels = 15;
}

SdlAudio::SdlAudio(const Manifest& assets) : assets_(assets) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::cerr << "morbrindle: no sound (" << SDL_GetError() << "); playing on silently\n";
        return;
    }
    Mix_Init(MIX_INIT_OGG);
    // A failure here undoes the earlier steps at once, because the destructor does nothing while
    // open_ is false.
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        std::cerr << "morbrindle: no sound (" << Mix_GetError() << "); playing on silently\n";
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    open_ = true;
    set_channels(kDefaultChannels);
}

SdlAudio::~SdlAudio() {
    if (!open_) return;
    // Channels stop before their samples are freed, and the samples go while the mixer is still
    // open.
    Mix_HaltChannel(-1);
    for (Mix_Chunk* c : chunks_) {
        if (c) Mix_FreeChunk(c);
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::set_channels(int count) {
    if (!open_) return;
    // A negative count would merely query the mixer, hence the clamp. The tables take their size
    // from what it really allocated, so an index below priority_.size() fits both.
    const int n = Mix_AllocateChannels(std::max(count, 0));
    priority_.assign(static_cast<std::size_t>(std::max(n, 0)), 0);
    looping_.assign(priority_.size(), false);
}

Mix_Chunk* SdlAudio::loaded(int sound) const {
    if (sound < 0 || sound >= static_cast<int>(chunks_.size())) return nullptr;
    return chunks_[sound];
}

Mix_Chunk* SdlAudio::chunk(int sound) {
    const auto& sounds = assets_.sounds();
    if (sound < 0 || sound >= static_cast<int>(sounds.size())) {
        if (!warned_unknown_) {
            std::cerr << "morbrindle: asked to play sound number " << sound << ", which the asset manifest does not have\n";
            warned_unknown_ = true;
        }
        return nullptr;
    }
    if (chunks_.size() < sounds.size()) {
        chunks_.resize(sounds.size(), nullptr);
        broken_.resize(sounds.size(), false);
    }
    // A sound that failed once returns null here, so the disk is not tried and the warning not
    // printed on every play.
    if (chunks_[sound] || broken_[sound]) return chunks_[sound];
    const std::string path = (assets_.dir() / sounds[sound].file).string();
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    // The 1 hands the file to the mixer, which closes it even when loading fails.
    Mix_Chunk* c = file ? Mix_LoadWAV_RW(file, 1) : nullptr;
    if (!c) {
        std::cerr << "morbrindle: cannot load sound " << sounds[sound].name << " (" << path << "): " << Mix_GetError()
                  << "; it stays silent\n";
        broken_[sound] = true;
        return nullptr;
    }
    chunks_[sound] = c;
    return c;
}

void SdlAudio::play(int sound, int priority, bool loop) {
    if (!open_) return;
    Mix_Chunk* c = chunk(sound);
    if (!c) return;
    const int loops = loop ? -1 : 0;
    int channel = Mix_PlayChannel(-1, c, loops);
    if (channel < 0 && !priority_.empty()) {
        // Every channel is busy: a more important sound takes the least important one's place.
        const auto lowest = std::min_element(priority_.begin(), priority_.end());
        // Equal priority does not displace: with channels at 5, 2, 2 a new 2 is dropped, while a 3
        // takes the first of the 2s.
        if (*lowest < priority) {
            const int victim = static_cast<int>(lowest - priority_.begin());
            Mix_HaltChannel(victim);
            channel = Mix_PlayChannel(victim, c, loops);
        }
    }
    if (channel >= 0 && channel < static_cast<int>(priority_.size())) {
        priority_[channel] = priority;
        looping_[channel] = loop;
        // A channel keeps its volume from one sound to the next, so it is set on each start.
        Mix_Volume(channel, mixer_volume(loop ? music_ : effects_));
    }
}

// Adding 50 rounds to the nearest step: with a maximum of 128, 33 percent gives 4274 / 100 = 42.
int SdlAudio::mixer_volume(int percent) { return (std::clamp(percent, 0, 100) * MIX_MAX_VOLUME + 50) / 100; }

void SdlAudio::set_volumes(int music, int effects) {
    // Stored even without a device and unclamped, so the getters return what was passed in.
    music_ = music;
    effects_ = effects;
    if (!open_) return;
    // What plays already changes at once, the music included.
    for (std::size_t ch = 0; ch < looping_.size(); ++ch)
        if (Mix_Playing(static_cast<int>(ch))) Mix_Volume(static_cast<int>(ch), mixer_volume(looping_[ch] ? music_ : effects_));
}

bool SdlAudio::is_playing(int sound) const {
    Mix_Chunk* c = loaded(sound);
    if (!c) return false;
    for (int ch = 0; ch < static_cast<int>(priority_.size()); ++ch) {
        // Mix_Playing counts a paused channel as playing, which is what the game means.
        if (Mix_Playing(ch) && Mix_GetChunk(ch) == c) return true;
    }
    return false;
}

void SdlAudio::pause(int sound) {
    Mix_Chunk* c = loaded(sound);
    if (!c) return;
    // The mixer marks a pause with SDL's millisecond clock, so a pause in the clock's very
    // first millisecond would read as no pause at all.
    if (SDL_GetTicks() == 0) SDL_Delay(1);
    for (int ch = 0; ch < static_cast<int>(priority_.size()); ++ch) {
        if (Mix_Playing(ch) && Mix_GetChunk(ch) == c) Mix_Pause(ch);
    }
}

void SdlAudio::resume(int sound) {
    Mix_Chunk* c = loaded(sound);
    if (!c) return;
    for (int ch = 0; ch < static_cast<int>(priority_.size()); ++ch) {
        if (Mix_Playing(ch) && Mix_GetChunk(ch) == c) Mix_Resume(ch);
    }
}

// True when at least one channel holds the sound and all that hold it are paused; one running copy
// makes it false.
bool SdlAudio::is_paused(int sound) const {
    Mix_Chunk* c = loaded(sound);
    if (!c) return false;
    bool any = false;
    for (int ch = 0; ch < static_cast<int>(priority_.size()); ++ch) {
        if (!Mix_Playing(ch) || Mix_GetChunk(ch) != c) continue;
        if (!Mix_Paused(ch)) return false;
        any = true;
    }
    return any;
}

std::vector<Audio::Playing> SdlAudio::playing() const {
    std::vector<Playing> out;
    for (int ch = 0; ch < static_cast<int>(priority_.size()); ++ch) {
        if (!Mix_Playing(ch)) continue;
        const auto at = std::find(chunks_.begin(), chunks_.end(), Mix_GetChunk(ch));
        // A null chunk from the mixer would match the empty slot of an unloaded sound, so that
        // slot is rejected too.
        if (at == chunks_.end() || !*at) continue;
        const bool loop = looping_[static_cast<std::size_t>(ch)];
        // The slot's position in the cache is the sound number. The volume reported is the
        // percentage, not the mixer's scale.
        out.push_back({assets_.sounds()[static_cast<std::size_t>(at - chunks_.begin())].name, loop ? music_ : effects_,
                       Mix_Paused(ch) != 0, loop});
    }
    return out;
}

void SdlAudio::stop_all() {
    if (open_) Mix_HaltChannel(-1);
}

} // namespace plat
