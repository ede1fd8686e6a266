#include "app/asset_files.hpp"

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <system_error>

#include "app/known_pictures.hpp"
#include "platform/draw/asset_decode.hpp"
#include "platform/headless/wav_length.hpp"
#include "platform/ogg_length.hpp"
#include "rooms/room_order.hpp"

namespace app {

namespace fs = std::filesystem;

namespace {

// PNG stores its numbers with the high byte first, so 00 00 01 40 gives 320 on a machine of either
// byte order. Each byte is widened before its shift, since a byte of 0x80 or more moved up by 24
// would not fit a signed int.
std::uint32_t be32(const unsigned char* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | std::uint32_t(p[3]);
}

// The first bytes of a file; fewer when it is shorter.
std::string head_of(const fs::path& path, std::size_t n) {
    std::string out(n, '\0');
    std::ifstream in(path, std::ios::binary);
    in.read(out.data(), static_cast<std::streamsize>(n));
    // A file that cannot be opened yields a count of 0 and so an empty string, which the callers'
    // size checks refuse.
    out.resize(static_cast<std::size_t>(in.gcount()));
    return out;
}

// "" when the file is there and a plain file.
std::string presence(const fs::path& path) {
    // With an error code these calls report failure instead of throwing, so a path that cannot be
    // examined ends up as a problem line.
    std::error_code ec;
    if (!fs::exists(path, ec)) return "is missing";
    if (!fs::is_regular_file(path, ec)) return "is not a plain file";
    return {};
}

// The signature, so that a foreign file is called so.
std::string png_signature_problem(const fs::path& path) {
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    const std::string head = head_of(path, 8);
    if (head.size() < 8 || std::memcmp(head.data(), kSignature, 8) != 0) return "is not a PNG image";
    return {};
}

// The whole picture, decoded as the game decodes it, at the size the sprite's frames take.
std::string picture_problem(const plat::DecodedPicture& picture, const plat::SpriteInfo& s) {
    if (!picture.problem.empty()) return "is a cut or broken PNG image (" + picture.problem + ")";
    const int want_w = s.width * s.frames;
    if (picture.width != want_w || picture.height != s.height)
        return "is " + std::to_string(picture.width) + "x" + std::to_string(picture.height) + ", but sprite " + s.name +
               " needs " + std::to_string(want_w) + "x" + std::to_string(s.height);
    return {};
}

// TrueType, OpenType and collections: the tag, then a table directory whose tables all lie in the
// file; then the font opened at each size the game uses it at.
std::string font_problem(const fs::path& path, const std::set<int>& sizes) {
    const std::string head = head_of(path, 12);
    const auto* p = reinterpret_cast<const unsigned char*>(head.data());
    static constexpr std::array<const char*, 4> kTags = {"\x00\x01\x00\x00", "OTTO", "true", "ttcf"};
    bool tagged = false;
    for (const char* tag : kTags) tagged = tagged || (head.size() >= 4 && std::memcmp(p, tag, 4) == 0);
    if (head.size() < 12 || !tagged) return "is not a TrueType or OpenType font";
    if (std::memcmp(p, "ttcf", 4) != 0) {
        const unsigned tables = unsigned(p[4]) << 8 | p[5];
        std::error_code ec;
        const std::uintmax_t size = fs::file_size(path, ec);
        const std::string directory = head_of(path, 12 + 16u * tables);
        if (tables == 0 || ec || directory.size() < 12 + 16u * tables)
            return "is a cut or broken font (its table directory does not fit)";
        const auto* d = reinterpret_cast<const unsigned char*>(directory.data());
        for (unsigned t = 0; t < tables; ++t) {
            const unsigned char* entry = d + 12 + 16 * t;
            if (std::uintmax_t{be32(entry + 8)} + be32(entry + 12) > size)
                return "is a cut font (its table " + std::string(reinterpret_cast<const char*>(entry), 4) +
                       " ends past the end of the file)";
        }
    }
    const std::string problem = plat::font_problem_at_sizes(path, {sizes.begin(), sizes.end()});
    return problem.empty() ? "" : "is a broken font (it " + problem + ")";
}

std::string wav_problem(const fs::path& path) {
    const auto wav = plat::wav_data(path);
    if (!wav) return "is not a WAV sound";
    if (wav->declared == 0) return "is a WAV sound with nothing in it";
    if (wav->present < wav->declared)
        return "is a cut WAV sound (it holds " + std::to_string(wav->present) + " of the " +
               std::to_string(wav->declared) + " bytes of sound its header names)";
    return {};
}

// An Ogg stream is a run of pages, each a 27-byte header, a table of segment sizes and the
// segments; the last page says it is the last. Walking the page headers finds a cut anywhere.
std::string ogg_problem(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(path, ec);
    std::uintmax_t at = 0;
    bool last = false;
    for (int page = 0; at < size && !ec; ++page) {
        unsigned char head[27];
        unsigned char segments[255];
        if (!in.read(reinterpret_cast<char*>(head), 27) || std::memcmp(head, "OggS", 4) != 0 || head[4] != 0)
            return page == 0 ? "is not an Ogg sound" : "is a broken Ogg sound (page " + std::to_string(page) + " is not a page)";
        if (last) return "is a broken Ogg sound (it goes on past its last page)";
        if (!in.read(reinterpret_cast<char*>(segments), head[26])) return "is a cut Ogg sound";
        std::uintmax_t body = 0;
        for (int i = 0; i < head[26]; ++i) body += segments[i];
        at += 27 + head[26] + body;
        if (at > size) return "is a cut Ogg sound (its page " + std::to_string(page) + " ends past the end of the file)";
        in.seekg(static_cast<std::streamoff>(at));
        last = (head[5] & 0x04) != 0;
    }
    if (!last) return at == 0 ? "is not an Ogg sound" : "is a cut Ogg sound (its last page is missing)";
    return {};
}

// A WAV or an Ogg Vorbis file, by its first bytes.
std::string sound_problem(const fs::path& path) {
    const std::string head = head_of(path, 4);
    if (head == "RIFF") return wav_problem(path);
    if (head != "OggS") return "is not a WAV sound (nor Ogg Vorbis)";
    if (std::string problem = ogg_problem(path); !problem.empty()) return problem;
    const auto vorbis = plat::ogg_vorbis_info(path);
    if (!vorbis) return "is an Ogg file but not Ogg Vorbis";
    if (vorbis->seconds <= 0) return "is an Ogg Vorbis sound with nothing in it";
    return {};
}

// The rooms built from the state of the game rather than a map: the start-up room, and each
// level's locked twin, which copies its level.
bool room_has_map(const std::string& name) {
    return name != "rm_start_up" && !(name.size() > 7 && name.compare(name.size() - 7, 7, "_locked") == 0);
}

// Each picture as a whole decode gives it, or as the list of known pictures remembers it.
std::vector<plat::DecodedPicture> decoded(const plat::Manifest& assets, const std::vector<const plat::SpriteInfo*>& sprites,
                                          KnownPictures& known) {
    std::vector<plat::DecodedPicture> out(sprites.size());
    std::vector<std::string> keys(sprites.size());
    std::vector<std::size_t> to_decode;
    std::vector<fs::path> files;
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        const fs::path file = assets.dir() / sprites[i]->image;
        keys[i] = KnownPictures::key_of(file);
        if (const auto size = known.size_of(keys[i])) {
            out[i] = {size->first, size->second, {}};
        } else {
            to_decode.push_back(i);
            files.push_back(file);
        }
    }
    const std::vector<plat::DecodedPicture> fresh = plat::decode_pictures(files);
    for (std::size_t k = 0; k < to_decode.size(); ++k) {
        out[to_decode[k]] = fresh[k];
        if (fresh[k].problem.empty()) known.add(keys[to_decode[k]], fresh[k].width, fresh[k].height);
    }
    return out;
}

} // namespace

std::vector<std::string> check_asset_files(const plat::Manifest& assets, const fs::path& known_pictures) {
    KnownPictures known(known_pictures);
    std::vector<std::string> problems;
    auto check = [&](const std::string& file, auto&& problem_of) {
        const fs::path path = assets.dir() / file;
        std::string problem = presence(path);
        if (problem.empty()) problem = problem_of(path);
        if (!problem.empty()) problems.push_back(path.string() + ": " + problem);
        return problem.empty();
    };
    // Pictures whose file is there and is a PNG are decoded, all together.
    std::vector<const plat::SpriteInfo*> to_decode;
    for (const plat::SpriteInfo& s : assets.sprites())
        if (check(s.image, png_signature_problem)) to_decode.push_back(&s);
    const std::vector<plat::DecodedPicture> pictures = decoded(assets, to_decode, known);
    for (std::size_t i = 0; i < to_decode.size(); ++i)
        check(to_decode[i]->image, [&](const fs::path&) { return picture_problem(pictures[i], *to_decode[i]); });
    std::map<std::string, std::set<int>> font_sizes; // a file once, at every size it is used at
    for (const plat::FontInfo& f : assets.fonts()) font_sizes[f.file].insert(f.size);
    // Not a structured binding: the web build's clang cannot capture one in a lambda.
    for (const auto& entry : font_sizes) {
        const std::set<int>& sizes = entry.second;
        check(entry.first, [&](const fs::path& p) { return font_problem(p, sizes); });
    }
    for (const plat::SoundInfo& s : assets.sounds()) check(s.file, sound_problem);
    for (const std::string& room : rooms::room_names())
        if (room_has_map(room)) check("rooms/" + room + ".tmj", [](const fs::path&) { return std::string(); });
    if (problems.empty()) known.save();
    return problems;
}

} // namespace app
