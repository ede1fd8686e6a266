// The Ogg Vorbis header reader: the length the headless sound clock and the start-up check
// take from a file, without decoding it.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "fixture_assets.hpp"
#include "platform/ogg_length.hpp"

namespace {

namespace fs = std::filesystem;

// The fixture with its tail cut off, or its first bytes spoilt.
fs::path spoilt_copy(const char* name, std::size_t keep, std::size_t spoil_at = std::string::npos) {
    std::ifstream in(platform_fixture::dir() / "snd_half.ogg", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    bytes.resize(std::min(keep, bytes.size()));
    if (spoil_at < bytes.size()) bytes[spoil_at] = 'X';
    const fs::path path = fs::path(::testing::TempDir()) / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

} // namespace

TEST(OggLength, ReadsChannelsRateAndTheLastPagesPosition) {
    const auto info = plat::ogg_vorbis_info(platform_fixture::dir() / "snd_half.ogg");
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->channels, 1);
    EXPECT_EQ(info->rate, 8000);
    EXPECT_NEAR(info->seconds, 0.5, 1e-9) << "the same length as the WAV it was encoded from";
}

TEST(OggLength, WhatIsNotOggVorbisGivesNothing) {
    EXPECT_FALSE(plat::ogg_vorbis_info(platform_fixture::dir() / "snd_half.wav").has_value());
    EXPECT_FALSE(plat::ogg_vorbis_info(platform_fixture::dir() / "no_such_sound.ogg").has_value());
    EXPECT_FALSE(plat::ogg_vorbis_info(spoilt_copy("empty.ogg", 0)).has_value());
    EXPECT_FALSE(plat::ogg_vorbis_info(spoilt_copy("half_a_header.ogg", 20)).has_value());
    EXPECT_FALSE(plat::ogg_vorbis_info(spoilt_copy("not_vorbis.ogg", 9999, 29)).has_value()) << "another codec's packet";
}

TEST(OggLength, AFileCutShortEndsAtItsLastWholePage) {
    // Only the first pages, whose position is 0, are left.
    const auto info = plat::ogg_vorbis_info(spoilt_copy("cut.ogg", 200));
    ASSERT_TRUE(info.has_value());
    EXPECT_LT(info->seconds, 0.5);
}
