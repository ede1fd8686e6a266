// The check of a built asset folder, on a tiny folder of one sprite, one font and one
// sound, spoilt one way at a time.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <numbers>

#include "asset_check/check.hpp"
#include "synth/wav.hpp"
#include "temp_dir.hpp"

namespace {

namespace fs = std::filesystem;

// Only the source of the copy. The name inside the built folder is spelled out separately in the
// test body, in kManifest and in the font cases, and those must agree.
const char* const kTerminus = "/usr/share/fonts/truetype/terminus/TerminusTTF-4.46.0.ttf";

// A strip of `frames` 4x4 frames; the frames listed in `empty` are left transparent.
void write_strip(const fs::path& path, int frames, int width, std::vector<int> empty = {}) {
    fs::create_directories(path.parent_path());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width * frames, 4, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 0, 0));
    for (int f = 0; f < frames; ++f) {
        if (std::find(empty.begin(), empty.end(), f) != empty.end()) continue;
        // One opaque pixel is enough to make a frame count as drawn. With width 4, frame 1 gets
        // its dot at x = 5, the second column of that frame, so no dot touches a neighbouring
        // frame.
        SDL_Rect dot{f * width + 1, 2, 1, 1};
        SDL_FillRect(s, &dot, SDL_MapRGBA(s->format, 255, 200, 0, 255));
    }
    ASSERT_EQ(IMG_SavePNG(s, path.string().c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
}

// A sine clamped before the cast, since 3.0 * 32767 would not fit in 16 bits; amplitudes above 1
// therefore give flat tops at full scale. An amplitude of 0.01 peaks at about 328. At the default
// 44100 Hz, 4410 samples last 100 ms and 10 samples about 0.23 ms.
void write_tone(const fs::path& path, double amplitude, int samples = 4410) {
    fs::create_directories(path.parent_path());
    std::vector<std::int16_t> pcm(static_cast<std::size_t>(samples));
    for (int i = 0; i < samples; ++i)
        pcm[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(std::lround(std::clamp(amplitude * std::sin(i * 0.05), -1.0, 1.0) * 32767));
    synth::write_wav(path, pcm);
}

// Two frames of width 4 call for an 8x4 strip, which is what write_strip(path, 2, 4) draws. The
// third bbox number is the last column inside the box: 3 fits a frame 4 wide, 4 does not.
const char* const kManifest = R"({
  "sprites": {"sp_a": {"image": "sprites/sp_a.png", "frames": 2, "width": 4, "height": 4, "xorigin": 2, "yorigin": 2, "bbox": [0, 1, 3, 3]}},
  "fonts":   {"fnt_a": {"file": "fonts/TerminusTTF-4.46.0.ttf", "size": 16}},
  "sounds":  {"snd_a": {"file": "sounds/snd_a.wav"}}
})";

// One way to damage a good folder. The name also becomes part of the test's name, so it must be
// unique and hold only letters, digits and underscores.
struct Spoil {
    const char* name;
    std::function<void(tools_test::TempDir&)> spoil;
    std::vector<const char*> says; // empty: the folder must pass
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// Spoil. It makes a failing case print its name rather than raw bytes.
void PrintTo(const Spoil& c, std::ostream* os) { *os << c.name; }

class AssetCheck : public ::testing::TestWithParam<Spoil> {};

TEST_P(AssetCheck, FindsWhatIsWrongAndNamesTheAsset) {
    if (!fs::exists(kTerminus)) GTEST_SKIP() << "fonts-terminus is not installed";
    tools_test::TempDir dir;
    dir.write("manifest.json", kManifest);
    write_strip(dir.path() / "sprites/sp_a.png", 2, 4);
    fs::create_directories(dir.path() / "fonts");
    fs::copy_file(kTerminus, dir.path() / "fonts/TerminusTTF-4.46.0.ttf");
    write_tone(dir.path() / "sounds/snd_a.wav", 0.5);

    // Runs once the good folder is complete, so a case only overwrites, removes or adds what it is
    // about.
    GetParam().spoil(dir);
    const auto problems = assetcheck::check_built_assets(dir.path());
    std::string all;
    for (const auto& p : problems) all += p + "\n";
    if (GetParam().says.empty()) {
        EXPECT_TRUE(problems.empty()) << all;
    } else {
        // Exactly one problem: a single fault must not set off follow-up reports. Each fragment is
        // then looked for in the text, in no set order.
        EXPECT_EQ(problems.size(), 1u) << all;
        for (const char* part : GetParam().says) EXPECT_NE(all.find(part), std::string::npos) << "expected \"" << part << "\" in:\n" << all;
    }
}

// Starts from kManifest each time, so a second call drops the first one's edit. Only the first
// match changes, and `from` must occur: otherwise find gives npos and replace throws
// std::out_of_range.
void replace_in_manifest(tools_test::TempDir& d, const std::string& from, const std::string& to) {
    std::string m = kManifest;
    m.replace(m.find(from), from.size(), to);
    d.write("manifest.json", m);
}

// The base folder has no lang directory, so all_good also shows that catalogues are optional.
// U+30EC is the first letter of the Japanese text in its case.
INSTANTIATE_TEST_SUITE_P(, AssetCheck,
    ::testing::Values(
        Spoil{"all_good", [](auto&) {}, {}},
        Spoil{"strip_too_short", [](auto& d) { write_strip(d.path() / "sprites/sp_a.png", 1, 4); }, {"sprite sp_a", "is 4x4", "need 8x4"}},
        Spoil{"frame_drawn_off_the_strip", [](auto& d) { write_strip(d.path() / "sprites/sp_a.png", 2, 4, {1}); }, {"sprite sp_a", "frame 1", "empty"}},
        Spoil{"box_outside_frame", [](auto& d) { replace_in_manifest(d, "[0, 1, 3, 3]", "[0, 1, 4, 3]"); }, {"sprite sp_a", "reaches outside"}},
        Spoil{"image_missing", [](auto& d) { fs::remove(d.path() / "sprites/sp_a.png"); }, {"sprite sp_a", "cannot load"}},
        Spoil{"font_missing", [](auto& d) { fs::remove(d.path() / "fonts/TerminusTTF-4.46.0.ttf"); }, {"font fnt_a", "cannot open"}},
        Spoil{"font_not_a_font", [](auto& d) { d.write("fonts/TerminusTTF-4.46.0.ttf", "not a font at all"); }, {"font fnt_a"}},
        Spoil{"a_catalogue_the_font_can_write", [](auto& d) { d.write("lang/texts/por.json", R"({"texts": {"LEVEL": "NÍVEL ¿ç"}})"); }, {}},
        Spoil{"a_letter_no_font_has", [](auto& d) { d.write("lang/texts/xx.json", R"({"texts": {"LEVEL": "レベル"}})"); },
              {"font fnt_a", "lacks letters the translations use", "U+30EC"}},
        Spoil{"a_catalogue_broken", [](auto& d) { d.write("lang/texts/xx.json", "{\"texts\": "); }, {"catalogue xx.json"}},
        Spoil{"sound_silent", [](auto& d) { write_tone(d.path() / "sounds/snd_a.wav", 0.01); }, {"sound snd_a", "nearly silent"}},
        Spoil{"sound_clips", [](auto& d) { write_tone(d.path() / "sounds/snd_a.wav", 3.0); }, {"sound snd_a", "clips"}},
        Spoil{"sound_too_short", [](auto& d) { write_tone(d.path() / "sounds/snd_a.wav", 0.5, 10); }, {"sound snd_a", "shorter than 10 ms"}},
        Spoil{"sound_not_a_wav", [](auto& d) { d.write("sounds/snd_a.wav", "ID3 an mp3 in disguise"); }, {"sound snd_a", "not a RIFF WAVE"}},
        Spoil{"manifest_broken", [](auto& d) { d.write("manifest.json", "{\"sprites\": {"); }, {"manifest.json", "not valid JSON"}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
