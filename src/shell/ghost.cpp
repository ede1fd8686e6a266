/*
 * Turns the steps of a try into a compact byte string and back, and keeps one file of them per
 * level. Positions and pictures are narrowed in ghost_step, so a step made there survives encoding
 * and decoding unchanged. Saving encodes, writes a temporary file and renames it. Loading checks
 * the size, reads the whole file and decodes it; a failure at any of these stages gives a ghost of
 * level 0 with no steps.
 */
#include "shell/ghost.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>

#include "platform/ini_store.hpp"

namespace shell {

namespace {

constexpr std::string_view kMark = "MBG1";
constexpr std::size_t kStepBytes = 5;
// An hour of steps: far longer than any try worth keeping, and the file stays
// under a megabyte.
constexpr std::size_t kMaxSteps = 60 * 60 * 60;

std::int16_t to_16(double v) {
    const double lo = std::numeric_limits<std::int16_t>::min(), hi = std::numeric_limits<std::int16_t>::max();
    return static_cast<std::int16_t>(std::clamp(std::round(v), lo, hi));
}

void put_16(std::string& out, std::int16_t v) {
    // Unsigned, so the shift brings down plain bits for negative values too: -2 becomes 0xFFFE,
    // stored as FE then FF.
    const auto u = static_cast<std::uint16_t>(v);
    out.push_back(static_cast<char>(u & 0xFF));
    out.push_back(static_cast<char>(u >> 8));
}

std::int16_t get_16(const std::string& in, std::size_t at) {
    const auto lo = static_cast<std::uint8_t>(in[at]), hi = static_cast<std::uint8_t>(in[at + 1]);
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(lo | (hi << 8)));
}

} // namespace

GhostStep ghost_step(double x, double y, double image_index, double xscale) {
    // The picture must fit in seven bits, since encode_ghost puts the facing in the eighth. The
    // finite test is needed because clamp would pass a NaN on to the cast.
    const double image = std::isfinite(image_index) ? std::clamp(std::floor(image_index), 0.0, 127.0) : 0;
    return {to_16(x), to_16(y), static_cast<std::uint8_t>(image), xscale < 0};
}

std::filesystem::path ghost_file(const std::filesystem::path& dir, int level) {
    return dir / ("ghost_" + std::to_string(level) + ".bin");
}

std::string encode_ghost(const std::vector<GhostStep>& steps) {
    std::string out(kMark);
    out.reserve(kMark.size() + steps.size() * kStepBytes);
    for (const GhostStep& s : steps) {
        put_16(out, s.x);
        put_16(out, s.y);
        // Picture 5 facing left is stored as 0x85.
        out.push_back(static_cast<char>((s.image & 0x7F) | (s.left ? 0x80 : 0)));
    }
    return out;
}

std::vector<GhostStep> decode_ghost(const std::string& bytes) {
    if (bytes.compare(0, kMark.size(), kMark) != 0) return {};
    // Cannot wrap below zero: input shorter than the mark has already failed the comparison.
    const std::size_t body = bytes.size() - kMark.size();
    if (body % kStepBytes != 0 || body / kStepBytes > kMaxSteps) return {};
    std::vector<GhostStep> steps(body / kStepBytes);
    for (std::size_t k = 0; k < steps.size(); ++k) {
        const std::size_t at = kMark.size() + k * kStepBytes;
        const auto look = static_cast<std::uint8_t>(bytes[at + 4]);
        steps[k] = {get_16(bytes, at), get_16(bytes, at + 2), static_cast<std::uint8_t>(look & 0x7F), (look & 0x80) != 0};
    }
    return steps;
}

Ghost load_ghost(const std::filesystem::path& dir, int level) {
    if (dir.empty()) return {};
    const std::filesystem::path file = ghost_file(dir, level);
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    // Tested before the buffer is allocated, so an oversized file is never read into memory.
    if (ec || size > kMark.size() + kMaxSteps * kStepBytes) return {};
    std::ifstream in(file, std::ios::binary);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    if (!in.read(bytes.data(), static_cast<std::streamsize>(size))) return {};
    std::vector<GhostStep> steps = decode_ghost(bytes);
    // A file holding just the mark decodes to no steps and counts as no ghost.
    if (steps.empty()) return {};
    return {level, std::move(steps)};
}

bool save_ghost(const std::filesystem::path& dir, int level, const std::vector<GhostStep>& steps) {
    if (dir.empty() || steps.size() > kMaxSteps) return false;
    const std::filesystem::path file = ghost_file(dir, level);
    std::filesystem::path temp = file;
    temp += ".tmp";
    if (!plat::write_file_durably(temp, encode_ghost(steps))) return false;
    std::error_code ec;
    // The temporary file sits in the same directory, so the rename replaces the old ghost in one
    // step; until then the old one stays whole.
    std::filesystem::rename(temp, file, ec);
    if (!ec) return true;
    std::filesystem::remove(temp, ec);
    return false;
}

} // namespace shell
