#include "app/asset_files.hpp"

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <system_error>

#include "platform/headless/wav_length.hpp"
#include "platform/ogg_length.hpp"

namespace app {

namespace fs = std::filesystem;

namespace {

std::uint32_t be32(const unsigned char* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | std::uint32_t(p[3]);
}

// The first bytes of a file; fewer when it is shorter.
std::string head_of(const fs::path& path, std::size_t n) {
    std::string out(n, '\0');
    std::ifstream in(path, std::ios::binary);
    in.read(out.data(), static_cast<std::streamsize>(n));
    out.resize(static_cast<std::size_t>(in.gcount()));
    return out;
}

// "" when the file is there and a plain file.
std::string presence(const fs::path& path) {
    std::error_code ec;
    if (!fs::exists(path, ec)) return "is missing";
    if (!fs::is_regular_file(path, ec)) return "is not a plain file";
    return {};
}

// The signature, then the IHDR chunk that every PNG starts with: its width and height.
std::string png_problem(const fs::path& path, const plat::SpriteInfo& s) {
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    const std::string head = head_of(path, 24);
    const auto* p = reinterpret_cast<const unsigned char*>(head.data());
    if (head.size() < 24 || std::memcmp(p, kSignature, 8) != 0 || std::memcmp(p + 12, "IHDR", 4) != 0)
        return "is not a PNG image";
    const std::uint32_t w = be32(p + 16), h = be32(p + 20);
    const auto want_w = static_cast<std::uint32_t>(s.width) * static_cast<std::uint32_t>(s.frames);
    if (w != want_w || h != static_cast<std::uint32_t>(s.height))
        return "is " + std::to_string(w) + "x" + std::to_string(h) + ", but sprite " + s.name + " needs " +
               std::to_string(want_w) + "x" + std::to_string(s.height);
    return {};
}

// TrueType, OpenType and collections: the tag, then a table directory that fits in the file.
std::string font_problem(const fs::path& path) {
    const std::string head = head_of(path, 12);
    const auto* p = reinterpret_cast<const unsigned char*>(head.data());
    static constexpr std::array<const char*, 4> kTags = {"\x00\x01\x00\x00", "OTTO", "true", "ttcf"};
    bool tagged = false;
    for (const char* tag : kTags) tagged = tagged || (head.size() >= 4 && std::memcmp(p, tag, 4) == 0);
    if (head.size() < 12 || !tagged) return "is not a TrueType or OpenType font";
    if (std::memcmp(p, "ttcf", 4) == 0) return {};
    const unsigned tables = unsigned(p[4]) << 8 | p[5];
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(path, ec);
    if (tables == 0 || ec || size < 12 + 16u * tables) return "is a cut or broken font (its table directory does not fit)";
    return {};
}

// A WAV or an Ogg Vorbis file, by its header.
std::string sound_problem(const fs::path& path) {
    auto seconds = plat::wav_seconds(path);
    if (!seconds) {
        if (const auto ogg = plat::ogg_vorbis_info(path)) seconds = ogg->seconds;
    }
    if (!seconds) return "is not a WAV sound (nor Ogg Vorbis)";
    if (*seconds <= 0) return "is a WAV sound with nothing in it";
    return {};
}

} // namespace

std::vector<std::string> check_asset_files(const plat::Manifest& assets) {
    std::vector<std::string> problems;
    auto check = [&](const std::string& file, auto&& problem_of) {
        const fs::path path = assets.dir() / file;
        std::string problem = presence(path);
        if (problem.empty()) problem = problem_of(path);
        if (!problem.empty()) problems.push_back(path.string() + ": " + problem);
    };
    for (const plat::SpriteInfo& s : assets.sprites()) check(s.image, [&](const fs::path& p) { return png_problem(p, s); });
    for (const plat::FontInfo& f : assets.fonts()) check(f.file, font_problem);
    for (const plat::SoundInfo& s : assets.sounds()) check(s.file, sound_problem);
    return problems;
}

} // namespace app
