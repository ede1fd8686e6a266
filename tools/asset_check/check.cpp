/*
 * Runs a manifest's sprites, fonts and sounds through one check each and gathers what it finds as
 * text. check_built_assets loads the manifest, then hands every entry to its check along with one
 * shared list, to which the checks only append, so one run can report many problems. The fonts
 * need more preparation: the font library has to be running, and the letters used by the
 * translations are collected first and compared with each font. Sounds take one of two paths by
 * file extension, with samples examined only on the WAV path.
 */
#include "asset_check/check.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "platform/assets.hpp"
#include "platform/ogg_length.hpp"
#include "synth/wav.hpp"

namespace assetcheck {

namespace {

// UTF-8 to code points; the catalogues were checked by msgfmt, so no validation is needed.
std::vector<Uint32> code_points(const std::string& text) {
    // A lead byte tells how many bytes follow, and the mask 0x3F >> more keeps just its payload
    // bits. For C3 A9, more is 1, C3 & 1F gives 3, and 3 << 6 | 29 gives E9. The *p test in the
    // inner loop stops a sequence cut short from reading past the terminator.
    std::vector<Uint32> out;
    const auto* p = reinterpret_cast<const unsigned char*>(text.c_str());
    while (*p) {
        Uint32 c = *p++;
        if (c >= 0xC0) {
            const int more = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : 1;
            c &= 0x3F >> more;
            for (int i = 0; i < more && *p; ++i) c = (c << 6) | (*p++ & 0x3F);
        }
        out.push_back(c);
    }
    return out;
}

void check_sprite(const plat::Manifest& m, const plat::SpriteInfo& s, std::vector<std::string>& problems) {
    const std::string who = "sprite " + s.name + ": ";
    // The right and bottom edges are inclusive: in a frame 16 wide, 15 is the last column allowed
    // and 16 is reported. The image is still checked afterwards, as the two faults are
    // independent.
    if (s.bbox_left < 0 || s.bbox_top < 0 || s.bbox_right >= s.width || s.bbox_bottom >= s.height) {
        problems.push_back(who + "collision box [" + std::to_string(s.bbox_left) + ", " + std::to_string(s.bbox_top) + ", " +
                           std::to_string(s.bbox_right) + ", " + std::to_string(s.bbox_bottom) + "] reaches outside its " +
                           std::to_string(s.width) + "x" + std::to_string(s.height) + " frame");
    }
    const std::string path = (m.dir() / s.image).string();
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        problems.push_back(who + "cannot load " + path + ": " + IMG_GetError());
        return;
    }
    // RGBA32 fixes the byte order in memory, so the scan below can count on four bytes a pixel
    // with alpha as the fourth, whatever format the file had.
    SDL_Surface* img = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!img) {
        problems.push_back(who + "cannot read the pixels of " + path);
        return;
    }
    // Frames lie side by side in one row, so 4 frames of 16x16 need a 64x16 image. The scan runs
    // only when the size matches, which keeps its indices inside the pixels.
    if (img->w != s.width * s.frames || img->h != s.height) {
        problems.push_back(who + s.image + " is " + std::to_string(img->w) + "x" + std::to_string(img->h) + ", but " +
                           std::to_string(s.frames) + " frame(s) of " + std::to_string(s.width) + "x" + std::to_string(s.height) +
                           " need " + std::to_string(s.width * s.frames) + "x" + std::to_string(s.height));
    } else {
        // An empty frame is nearly always art drawn at the wrong place in the strip.
        const auto* px = static_cast<const Uint8*>(img->pixels);
        // Frame f owns the columns from f * width up to, but not including, (f + 1) * width. Rows
        // are stepped by pitch, since a surface may pad them. One pixel that is not fully
        // transparent settles the frame and ends both inner loops.
        for (int f = 0; f < s.frames; ++f) {
            bool any = false;
            for (int y = 0; y < s.height && !any; ++y) {
                for (int x = f * s.width; x < (f + 1) * s.width && !any; ++x) any = px[y * img->pitch + x * 4 + 3] != 0;
            }
            if (!any) problems.push_back(who + "frame " + std::to_string(f) + " of " + s.image + " is empty");
        }
    }
    SDL_FreeSurface(img);
}

// Every letter past ASCII that the languages' catalogues (lang/texts/*.json) use.
std::set<Uint32> translation_letters(const std::filesystem::path& dir, std::vector<std::string>& problems) {
    std::set<Uint32> letters;
    std::error_code ec;
    // With ec, a folder that cannot be opened gives an empty range instead of an exception.
    for (const auto& e : std::filesystem::directory_iterator(dir / "lang" / "texts", ec)) {
        std::ifstream in(e.path());
        // Exceptions are turned off here, so broken JSON comes back as a discarded value, which
        // fails is_object and is reported like any other wrong file.
        const nlohmann::json c = nlohmann::json::parse(in, nullptr, false);
        if (!c.is_object() || !c.contains("texts") || !c["texts"].is_object()) {
            problems.push_back("catalogue " + e.path().filename().string() + ": not a catalogue of texts");
            continue;
        }
        for (const auto& [key, words] : c["texts"].items())
            if (words.is_string())
                for (Uint32 cp : code_points(words.get<std::string>()))
                    if (cp > 0x7E) letters.insert(cp);
    }
    return letters;
}

// A font draws any language's words (the options panel speaks each in the same fonts), so it
// needs every letter of every catalogue.
void check_font(const plat::Manifest& m, const plat::FontInfo& f, const std::set<Uint32>& letters,
                std::vector<std::string>& problems) {
    const std::string who = "font " + f.name + ": ";
    const std::string path = (m.dir() / f.file).string();
    TTF_Font* font = TTF_OpenFont(path.c_str(), f.size);
    if (!font) {
        problems.push_back(who + "cannot open " + path + " at size " + std::to_string(f.size) + ": " + TTF_GetError());
        return;
    }
    std::string missing;
    // The set is ordered and holds each letter once, so the message lists missing letters by
    // rising code point, without repeats. They are written as U+00E9 rather than drawn, so they
    // stay readable on any terminal.
    for (Uint32 c : letters) {
        if (!TTF_GlyphIsProvided32(font, c)) {
            char hex[16];
            std::snprintf(hex, sizeof hex, "U+%04X ", static_cast<unsigned>(c));
            missing += hex;
        }
    }
    if (!missing.empty()) problems.push_back(who + f.file + " lacks letters the translations use: " + missing);
    TTF_CloseFont(font);
}

// Starts with a space because both callers append it directly to the file name.
std::string format_problem(long channels, long rate) {
    return " is " + std::to_string(channels) + " channel(s) at " + std::to_string(rate) + " Hz; the synthesisers write mono at " +
           std::to_string(synth::kSampleRate) + " Hz";
}

// Ogg Vorbis is encoded from a synthesiser's WAV, whose levels were checked in the source
// tests: here only what the header tells.
void check_ogg(const plat::Manifest& m, const plat::SoundInfo& s, std::vector<std::string>& problems) {
    const std::string who = "sound " + s.name + ": ";
    const auto info = plat::ogg_vorbis_info(m.dir() / s.file);
    if (!info) {
        problems.push_back(who + s.file + " is not an Ogg Vorbis sound");
        return;
    }
    if (info->channels != 1 || info->rate != synth::kSampleRate) problems.push_back(who + s.file + format_problem(info->channels, info->rate));
    if (info->seconds < 0.01) problems.push_back(who + s.file + " is shorter than 10 ms");
}

void check_sound(const plat::Manifest& m, const plat::SoundInfo& s, std::vector<std::string>& problems) {
    // The comparison is exact, so only a lower-case .ogg goes to the header check; every other
    // name is read as WAV.
    if (std::filesystem::path(s.file).extension() == ".ogg") return check_ogg(m, s, problems);
    const std::string who = "sound " + s.name + ": ";
    std::string error;
    const auto pcm = synth::read_wav(m.dir() / s.file, error);
    if (!pcm) {
        problems.push_back(who + s.file + " " + error);
        return;
    }
    if (pcm->channels != 1 || pcm->rate != synth::kSampleRate) problems.push_back(who + s.file + format_problem(pcm->channels, pcm->rate));
    // A hundredth of the rate is the number of samples in 10 ms, for instance 441 at 44100 Hz.
    // Returning here keeps an empty or tiny sound from being called silent as well.
    if (pcm->samples.size() < static_cast<std::size_t>(pcm->rate / 100)) {
        problems.push_back(who + s.file + " is shorter than 10 ms");
        return;
    }
    // Samples are widened to int before abs, because -32768 has no positive counterpart in 16
    // bits. Both -32768 and -32767 count as the rail. The silence limit is 32768 / 20 = 1638 in
    // whole numbers, so a peak of 1637 is reported and 1638 passes.
    int peak = 0;
    std::size_t at_rail = 0;
    for (std::int16_t v : pcm->samples) {
        peak = std::max(peak, std::abs(static_cast<int>(v)));
        if (v >= 32767 || v <= -32767) ++at_rail;
    }
    // A peak under 5 % of full scale is inaudible next to the rest; samples on the rail mean clipping.
    if (peak < 32768 / 20) problems.push_back(who + s.file + " is nearly silent (peak " + std::to_string(peak) + " of 32767)");
    if (at_rail > 0) problems.push_back(who + s.file + " clips (" + std::to_string(at_rail) + " samples at full scale)");
}

} // namespace

// A manifest that fails to load ends the run with that single message, as nothing else can be
// looked up without it.
std::vector<std::string> check_built_assets(const std::filesystem::path& dir) {
    std::vector<std::string> problems;
    plat::Manifest m;
    try {
        m = plat::Manifest::load(dir);
    } catch (const std::exception& e) {
        problems.push_back(e.what());
        return problems;
    }
    // A font library that is already running is used as it is. If it cannot start, only the font
    // checks drop out; sprites and sounds are still examined.
    const bool ttf = TTF_WasInit() || TTF_Init() == 0;
    for (const auto& s : m.sprites()) check_sprite(m, s, problems);
    if (ttf) {
        // Collected once for all fonts, so a bad catalogue is reported once and not again for
        // every font.
        const std::set<Uint32> letters = translation_letters(dir, problems);
        for (const auto& f : m.fonts()) check_font(m, f, letters, problems);
    } else {
        problems.push_back(std::string("cannot start the font library to check the fonts: ") + TTF_GetError());
    }
    for (const auto& s : m.sounds()) check_sound(m, s, problems);
    return problems;
}

} // namespace assetcheck
