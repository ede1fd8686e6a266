// How long a sound file plays, read from its WAV header alone.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace plat {

// What a WAV header says of its sound, and how much of that the file holds.
struct WavData {
    std::uint32_t byte_rate = 0;
    std::uintmax_t declared = 0; // bytes of sound the data chunk says it holds
    std::uintmax_t present = 0;  // of those, the ones the file really has
};

// Nothing when the file is missing, not a WAV, or its header does not add up.
std::optional<WavData> wav_data(const std::filesystem::path& path);

// Seconds of sound in a RIFF WAVE file: data bytes over bytes per second. Nothing when the
// file is missing, not a WAV, or its header does not add up.
std::optional<double> wav_seconds(const std::filesystem::path& path);

} // namespace plat
