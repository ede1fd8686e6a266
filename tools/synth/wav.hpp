// 16-bit PCM WAV files: the only sound format the asset build writes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace synth {

constexpr int kSampleRate = 44100;

struct Pcm {
    int rate = kSampleRate;
    int channels = 1;
    int bits = 16;
    std::vector<std::int16_t> samples; // interleaved when channels > 1
};

// Writes through a temporary file and a rename, so an interrupted build never leaves a cut
// sound behind that a later build would take as up to date. Throws std::runtime_error.
void write_wav(const std::filesystem::path& path, const std::vector<std::int16_t>& mono, int rate = kSampleRate);

// Reads a PCM WAV; on failure returns nullopt and says why in `error`.
std::optional<Pcm> read_wav(const std::filesystem::path& path, std::string& error);

struct Levels {
    double peak = 0;     // largest |sample| before scaling, 1.0 = full scale
    double scale = 1;    // what the samples were multiplied by to stay under the ceiling
};

// Float samples to 16 bit. A mix that would pass the ceiling is scaled down as a whole
// rather than clipped: clipping is the one fault a player hears at once.
std::vector<std::int16_t> to_pcm16(const std::vector<float>& samples, Levels& levels, double ceiling = 0.97);

} // namespace synth
