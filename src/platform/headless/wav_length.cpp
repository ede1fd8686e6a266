/*
 * Walks the chunks of a RIFF file up to the sound data, reading headers but no samples. wav_data
 * takes the byte rate from the fmt chunk and caps the data chunk's declared size at what the file
 * holds; wav_seconds divides that capped count by the rate.
 */
#include "platform/headless/wav_length.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>

namespace plat {

namespace {

std::uint32_t le32(const unsigned char* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

} // namespace

std::optional<WavData> wav_data(const std::filesystem::path& path) {
    std::error_code ec;
    const std::uintmax_t file_size = std::filesystem::file_size(path, ec);
    if (ec) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    unsigned char riff[12];
    if (!in.read(reinterpret_cast<char*>(riff), 12)) return std::nullopt;
    if (std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0) return std::nullopt;

    std::uint32_t byte_rate = 0;
    // Chunks may come in any order and include ones we do not know (LIST, fact, ...).
    for (int guard = 0; guard < 64; ++guard) {
        unsigned char head[8];
        if (!in.read(reinterpret_cast<char*>(head), 8)) return std::nullopt;
        const std::uint32_t size = le32(head + 4);
        if (std::memcmp(head, "fmt ", 4) == 0) {
            unsigned char fmt[16];
            if (size < 16 || !in.read(reinterpret_cast<char*>(fmt), 16)) return std::nullopt;
            byte_rate = le32(fmt + 8);
            // Chunks are padded to an even length: a size of 18 skips 2 more bytes, and so does
            // 17. The check for 16 above keeps this unsigned subtraction from wrapping.
            in.seekg(size - 16 + (size & 1), std::ios::cur);
        } else if (std::memcmp(head, "data", 4) == 0) {
            // Still zero if no fmt chunk came before the data; stopping here keeps wav_seconds
            // from dividing by zero.
            if (byte_rate == 0) return std::nullopt;
            const auto here = static_cast<std::uintmax_t>(in.tellg());
            const std::uintmax_t left = file_size > here ? file_size - here : 0;
            return WavData{byte_rate, size, std::min<std::uintmax_t>(size, left)};
        } else {
            in.seekg(size + (size & 1), std::ios::cur);
        }
        if (!in) return std::nullopt;
    }
    return std::nullopt;
}

std::optional<double> wav_seconds(const std::filesystem::path& path) {
    const std::optional<WavData> wav = wav_data(path);
    // A recorder that never finished its header leaves a size past the end of the file: what is
    // there plays.
    if (!wav) return std::nullopt;
    // With 22050 bytes present at 44100 a second this gives 0.5, whatever size was declared.
    return static_cast<double>(wav->present) / wav->byte_rate;
}

} // namespace plat
