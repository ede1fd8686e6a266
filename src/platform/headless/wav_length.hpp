// How long a sound file plays, read from its WAV header alone.
#pragma once

#include <filesystem>
#include <optional>

namespace plat {

// Seconds of sound in a RIFF WAVE file: data bytes over bytes per second. Nothing when the
// file is missing, not a WAV, or its header does not add up.
std::optional<double> wav_seconds(const std::filesystem::path& path);

} // namespace plat
