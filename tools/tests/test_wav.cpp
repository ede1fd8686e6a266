// WAV files in and out, and the step from float samples to 16 bits.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "synth/wav.hpp"
#include "temp_dir.hpp"

namespace {

// Round-trips 16-bit samples through synth::write_wav and synth::read_wav, then feeds the reader
// hand-built byte strings and checks float conversion by synth::to_pcm16. The helpers nest: fmt
// and chunk produce chunks, and riff wraps them in the file header. File tests work in their own
// TempDir, so they share no state.
TEST(Wav, WrittenFileReadsBackSampleForSample) {
    tools_test::TempDir dir;
    const std::vector<std::int16_t> samples{0, 1, -1, 32767, -32767, 1234, -4321};
    const auto path = dir.path() / "x.wav";
    synth::write_wav(path, samples);
    EXPECT_EQ(std::filesystem::file_size(path), 44u + 2 * samples.size());
    std::string error;
    const auto pcm = synth::read_wav(path, error);
    ASSERT_TRUE(pcm) << error;
    EXPECT_EQ(pcm->rate, 44100);
    EXPECT_EQ(pcm->channels, 1);
    EXPECT_EQ(pcm->bits, 16);
    EXPECT_EQ(pcm->samples, samples);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "x.wav.part"));
}

TEST(Wav, RewritingReplacesTheOldFile) {
    tools_test::TempDir dir;
    const auto path = dir.path() / "x.wav";
    // The second write is far shorter than the first, so leftover samples from the old file would
    // show in the comparison.
    synth::write_wav(path, std::vector<std::int16_t>(1000, 5));
    synth::write_wav(path, {7, 8});
    std::string error;
    EXPECT_EQ(synth::read_wav(path, error)->samples, (std::vector<std::int16_t>{7, 8}));
}

// The size is stored low byte first and leaves out the zero that pads an odd body: "INFOabc"
// records 7 but takes 8 bytes.
std::string chunk(const char* id, const std::string& body) {
    std::string out(id, 4);
    const auto n = static_cast<std::uint32_t>(body.size());
    for (int i = 0; i < 4; ++i) out += static_cast<char>(n >> (8 * i));
    return out + body + (body.size() % 2 ? std::string(1, '\0') : "");
}
std::string fmt(int format, int bits) {
    std::string f;
    auto put = [&](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) f += static_cast<char>(v >> (8 * i));
    };
    // For 16 bits this gives 88200 bytes per second and 2 bytes per frame, since the channel count
    // is fixed at 1.
    put(format, 2), put(1, 2), put(44100, 4), put(44100 * bits / 8, 4), put(bits / 8, 2), put(bits, 2);
    return chunk("fmt ", f);
}
std::string riff(const std::string& chunks) {
    std::string out = "RIFF";
    // The extra 4 counts the "WAVE" tag, which follows the size field.
    const auto n = static_cast<std::uint32_t>(chunks.size() + 4);
    for (int i = 0; i < 4; ++i) out += static_cast<char>(n >> (8 * i));
    return out + "WAVE" + chunks;
}

TEST(Wav, ReadingSkipsForeignChunksAndRefusesWhatIsNotPlain16Bit) {
    tools_test::TempDir dir;
    struct Case { const char* name; std::string bytes; const char* error; std::size_t samples; };
    // A null error marks a file that must be readable. In cut_data the header promises 100 bytes
    // but 10 follow, so 5 samples are expected; the explicit length 8 keeps the zeros inside the
    // literal.
    const Case cases[] = {
        {"list_chunk_first", riff(chunk("LIST", "INFOabc") + fmt(1, 16) + chunk("data", std::string(6, '\1'))), nullptr, 3},
        {"cut_data", riff(fmt(1, 16)) + std::string("data\x64\0\0\0", 8) + std::string(10, '\0'), nullptr, 5},
        {"not_riff", "OggS and more bytes", "not a RIFF WAVE", 0},
        {"eight_bit", riff(fmt(1, 8) + chunk("data", "abcd")), "8-bit", 0},
        {"float", riff(fmt(3, 32) + chunk("data", "abcd")), "not plain PCM", 0},
        {"no_data", riff(fmt(1, 16)), "no data chunk", 0},
        {"data_first", riff(chunk("data", "abcd") + fmt(1, 16)), "data before its format", 0},
    };
    for (const Case& c : cases) {
        const auto path = dir.write(std::string(c.name) + ".wav", c.bytes);
        std::string error;
        const auto pcm = synth::read_wav(path, error);
        if (c.error) {
            EXPECT_FALSE(pcm) << c.name;
            EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
        } else {
            ASSERT_TRUE(pcm) << c.name << ": " << error;
            EXPECT_EQ(pcm->samples.size(), c.samples) << c.name;
        }
    }
}

TEST(ToPcm16, ScalesALoudMixUnderTheCeilingInsteadOfClipping) {
    synth::Levels levels;
    const auto loud = synth::to_pcm16({0.5f, -1.94f, 1.2f}, levels, 0.97);
    EXPECT_NEAR(levels.peak, 1.94, 1e-6);
    // 0.97 / 1.94 gives 0.5, so the 0.5 sample comes out at 0.25 of full scale.
    EXPECT_NEAR(levels.scale, 0.5, 1e-6);
    EXPECT_EQ(loud[1], -std::lround(0.97 * 32767));
    EXPECT_EQ(loud[0], std::lround(0.25 * 32767));

    // Reusing levels shows that the earlier 0.5 scale is overwritten. The peak of 0.5 is below
    // 0.97, so nothing is scaled, and 0.5 * 32767 = 16383.5 rounds to 16384.
    const auto quiet = synth::to_pcm16({0.5f, -0.25f, 0.0f}, levels, 0.97);
    EXPECT_EQ(levels.scale, 1.0);
    EXPECT_EQ(quiet, (std::vector<std::int16_t>{16384, -8192, 0}));
}

} // namespace
