// The game's own sound sources: each renders, none is scaled down for being too loud, the
// effects stay short, and the level music is a loop of 30 to 60 seconds.
#include <gtest/gtest.h>

#include <filesystem>

#include "synth/sfx.hpp"
#include "synth/tune.hpp"
#include "synth/wav.hpp"

namespace {

namespace fs = std::filesystem;
// The folder comes in as a macro that must be defined when this test is compiled.
const fs::path kSources = MORBRINDLE_ASSET_SOURCES;

std::vector<fs::path> sources(const char* folder, const char* ext) {
    std::vector<fs::path> out;
    // A missing folder gives an empty list where the iterator would throw; the tests then fail on
    // their own check for an empty list.
    if (!fs::is_directory(kSources / folder)) return out;
    for (const auto& e : fs::directory_iterator(kSources / folder)) {
        if (e.path().extension() == ext) out.push_back(e.path());
    }
    // Directory order is unspecified, so sorting keeps failures in the same order from run to run.
    std::sort(out.begin(), out.end());
    return out;
}

TEST(ShippedSounds, EffectsAreShortAndNeedNoRescue) {
    const auto files = sources("sounds", ".sfx");
    ASSERT_FALSE(files.empty());
    for (const auto& f : files) {
        SCOPED_TRACE(f.string());
        const auto samples = synth::render_sfx(synth::parse_sfx(synth::read_text_file(f)), synth::kSampleRate);
        synth::Levels levels;
        // Called for the levels it fills in; the converted samples are dropped.
        synth::to_pcm16(samples, levels);
        // The exact comparison holds because the scale is set to the literal 1.0 unless the peak
        // passes the ceiling, 0.97 by default.
        EXPECT_EQ(levels.scale, 1.0) << "peak " << levels.peak;
        // Catches a source that renders but can hardly be heard.
        EXPECT_GT(levels.peak, 0.1);
        EXPECT_LT(samples.size(), 2u * synth::kSampleRate);
    }
}

TEST(ShippedSounds, TunesNeedNoRescueAndTheLevelMusicLoops) {
    const auto files = sources("music", ".tune");
    ASSERT_FALSE(files.empty());
    for (const auto& f : files) {
        SCOPED_TRACE(f.string());
        const auto tune = synth::parse_tune(synth::read_text_file(f));
        const auto samples = synth::render_tune(tune, synth::kSampleRate);
        synth::Levels levels;
        synth::to_pcm16(samples, levels);
        EXPECT_EQ(levels.scale, 1.0) << "peak " << levels.peak;
        EXPECT_GT(levels.peak, 0.1);
        // Other tunes may be of any length and need not loop.
        if (f.stem() == "snd_bg_music") {
            EXPECT_TRUE(tune.loop);
            const double seconds = static_cast<double>(samples.size()) / synth::kSampleRate;
            EXPECT_GE(seconds, 30.0);
            EXPECT_LE(seconds, 60.0);
        }
    }
}

} // namespace
