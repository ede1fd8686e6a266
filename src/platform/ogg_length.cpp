#include "platform/ogg_length.hpp"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>

namespace plat {

namespace {

// An Ogg page: "OggS", version, flags, 64-bit sample position, serial, sequence, checksum,
// segment count, then the segment sizes.
constexpr std::size_t kPageHeader = 27;
// The longest page: its header, 255 segment sizes and 255 segments of 255 bytes.
constexpr std::size_t kLongestPage = kPageHeader + 255 + 255 * 255;

std::uint64_t le(const unsigned char* p, int bytes) {
    std::uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | p[i];
    return v;
}

std::string read_at(std::ifstream& in, std::uintmax_t at, std::size_t n) {
    std::string out(n, '\0');
    in.clear();
    in.seekg(static_cast<std::streamoff>(at));
    in.read(out.data(), static_cast<std::streamsize>(n));
    out.resize(static_cast<std::size_t>(in.gcount()));
    return out;
}

// The first page carries only the identification packet: "\x01vorbis", version 0, channels,
// rate.
bool read_identification(const std::string& head, OggVorbisInfo& info) {
    const auto* p = reinterpret_cast<const unsigned char*>(head.data());
    if (head.size() < kPageHeader + 1 || std::memcmp(p, "OggS", 4) != 0) return false;
    const std::size_t packet = kPageHeader + p[26];
    if (head.size() < packet + 16 || std::memcmp(p + packet, "\x01vorbis", 7) != 0) return false;
    if (le(p + packet + 7, 4) != 0) return false;
    info.channels = p[packet + 11];
    info.rate = static_cast<long>(le(p + packet + 12, 4));
    return info.channels > 0 && info.rate > 0;
}

// The sample position of the last page in the file's tail.
std::optional<std::uint64_t> last_position(const std::string& tail) {
    std::size_t end = tail.size();
    while (end > 0) {
        const std::size_t at = tail.rfind("OggS", end - 1);
        if (at == std::string::npos) break;
        end = at;
        if (tail.size() - at < kPageHeader) continue;
        const auto* p = reinterpret_cast<const unsigned char*>(tail.data() + at);
        const std::uint64_t position = le(p + 6, 8);
        // Version 0, and a page on which some packet ends (else the position is all ones).
        if (p[4] == 0 && position != ~std::uint64_t{0}) return position;
    }
    return std::nullopt;
}

} // namespace

std::optional<OggVorbisInfo> ogg_vorbis_info(const std::filesystem::path& path) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    OggVorbisInfo info;
    if (!read_identification(read_at(in, 0, kPageHeader + 255 + 30), info)) return std::nullopt;
    const std::uintmax_t from = size > kLongestPage ? size - kLongestPage : 0;
    const auto samples = last_position(read_at(in, from, static_cast<std::size_t>(size - from)));
    if (!samples) return std::nullopt;
    info.seconds = static_cast<double>(*samples) / static_cast<double>(info.rate);
    return info;
}

} // namespace plat
