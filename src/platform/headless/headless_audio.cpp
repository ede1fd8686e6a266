/*
 * Imitates a mixer's channels without making any sound. Playing a sound claims a channel with the
 * length read from its file, and ticks count that length down until the channel is free again. The
 * queries and the pause calls work on the same channel list, where a negative sound number marks a
 * free channel. Sounds that get a channel are also written to the event log.
 */
#include "platform/headless/headless_audio.hpp"

#include <algorithm>
#include <iostream>

#include "platform/headless/wav_length.hpp"
#include "platform/ogg_length.hpp"

namespace plat {

HeadlessAudio::HeadlessAudio(const Manifest& assets, EventLog& events)
    : assets_(assets), events_(events), channels_(kDefaultChannels) {}

// A negative count becomes zero; cast directly, it would ask for an enormous size.
void HeadlessAudio::set_channels(int count) {
    // Channels past the new count are cut off, as a mixer does.
    channels_.resize(static_cast<std::size_t>(std::max(count, 0)));
}

// The sound number must already be in range, which play() checks first. Each length is read from
// disk once, and the fallback for an unreadable file is kept too, so that file isn't tried again.
double HeadlessAudio::length_of(int sound) {
    if (lengths_.size() < assets_.sounds().size()) lengths_.resize(assets_.sounds().size());
    auto& known = lengths_[sound];
    if (!known) {
        const auto path = assets_.dir() / assets_.sounds()[sound].file;
        known = wav_seconds(path);
        if (!known) {
            const auto ogg = ogg_vorbis_info(path);
            known = ogg ? ogg->seconds : kUnknownLength;
        }
    }
    return *known;
}

void HeadlessAudio::play(int sound, int priority, bool loop) {
    if (sound < 0 || sound >= static_cast<int>(assets_.sounds().size())) {
        // One flag serves all unknown numbers, so only the first is reported.
        if (!warned_unknown_) {
            std::cerr << "morbrindle: asked to play sound number " << sound << ", which the asset manifest does not have\n";
            warned_unknown_ = true;
        }
        return;
    }
    auto slot = std::find_if(channels_.begin(), channels_.end(), [](const Channel& c) { return c.sound < 0; });
    if (slot == channels_.end()) {
        // Every channel is busy: a more important sound takes the least important one's place.
        slot = std::min_element(channels_.begin(), channels_.end(),
                                [](const Channel& a, const Channel& b) { return a.priority < b.priority; });
        // With no channels at all the search returns the end, which must be ruled out before
        // reading a priority. A tie leaves the old sound playing: priority 5 can't displace 5.
        if (slot == channels_.end() || slot->priority >= priority) return;
    }
    *slot = Channel{sound, priority, length_of(sound), loop, false};
    events_.add({{"type", "sound"}, {"name", assets_.sounds()[sound].name}});
}

bool HeadlessAudio::is_playing(int sound) const {
    // Free channels hold a negative number, so without the second test asking for -1 could match
    // one.
    return std::any_of(channels_.begin(), channels_.end(), [&](const Channel& c) { return c.sound == sound && sound >= 0; });
}

void HeadlessAudio::pause(int sound) {
    for (Channel& c : channels_) {
        if (c.sound == sound) c.paused = true;
    }
}

void HeadlessAudio::resume(int sound) {
    for (Channel& c : channels_) {
        if (c.sound == sound) c.paused = false;
    }
}

bool HeadlessAudio::is_paused(int sound) const {
    bool any = false;
    for (const Channel& c : channels_) {
        if (c.sound != sound || sound < 0) continue;
        // One running copy is enough to make the sound count as not paused.
        if (!c.paused) return false;
        any = true;
    }
    return any;
}

void HeadlessAudio::stop_all() {
    for (Channel& c : channels_) c = Channel{};
}

void HeadlessAudio::tick(double seconds) {
    for (Channel& c : channels_) {
        // Loops never run out and paused sounds keep their remaining time.
        if (c.sound < 0 || c.paused || c.loop) continue;
        c.left -= seconds;
        // A hair of tolerance: sixty ticks of 1/60 s finish a one-second sound on the 60th.
        if (c.left <= 1e-9) c = Channel{};
    }
}

int HeadlessAudio::busy_channels() const {
    return static_cast<int>(std::count_if(channels_.begin(), channels_.end(), [](const Channel& c) { return c.sound >= 0; }));
}

} // namespace plat

namespace plat {

void HeadlessAudio::set_volumes(int music, int effects) {
    music_ = music;
    effects_ = effects;
}

std::vector<HeadlessAudio::Playing> HeadlessAudio::playing() const {
    std::vector<Playing> out;
    for (const Channel& c : channels_) {
        if (c.sound < 0) continue;
        // The volume follows the loop flag and is looked up at the time of the call, so a new
        // setting also shows for sounds already playing.
        out.push_back({assets_.sounds()[static_cast<std::size_t>(c.sound)].name, c.loop ? music_ : effects_, c.paused, c.loop});
    }
    return out;
}

} // namespace plat
