// What an Ogg Vorbis file holds, read from its first and last pages alone: no decoding.
#pragma once

#include <filesystem>
#include <optional>

namespace plat {

struct OggVorbisInfo {
    int channels = 0;
    long rate = 0;      // samples a second
    double seconds = 0; // the last page's sample position over the rate
};

// Nothing when the file is missing, is not Ogg Vorbis, or its pages do not add up.
std::optional<OggVorbisInfo> ogg_vorbis_info(const std::filesystem::path& path);

} // namespace plat
