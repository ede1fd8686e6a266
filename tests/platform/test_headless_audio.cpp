/*
 * Steps a headless audio mixer through simulated time and checks which sounds count as playing,
 * how many channels are busy and which starts reach the event log. The mixer is given time through
 * tick() in seconds, so the results do not depend on the real clock. The fixture ties one mixer to
 * one event log, and played() reads the names of started sounds back from that log. The WavLength
 * tests check the header reader that turns a sound file into a length.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "fixture_assets.hpp"
#include "platform/headless/headless_audio.hpp"
#include "platform/headless/wav_length.hpp"

namespace {

class HeadlessAudioTest : public ::testing::Test {
protected:
    // Steps of a sixtieth of a second: 6 frames use up the 0.1 seconds of snd_tenth, 30 use up the
    // 0.5 of snd_half.
    void tick_frames(int n) {
        for (int i = 0; i < n; ++i) audio.tick(1.0 / 60);
    }
    // Keeps the order of the log, so a sound that was refused a channel shows up as a missing
    // name.
    std::vector<std::string> played() const {
        std::vector<std::string> names;
        for (const auto& e : events.events()) {
            if (e["type"] == "sound") names.push_back(e["name"]);
        }
        return names;
    }

    // Members are built from top to bottom: the mixer needs the manifest and the log before it,
    // and the sound numbers are looked up in the manifest.
    plat::Manifest assets = platform_fixture::load();
    plat::EventLog events;
    plat::HeadlessAudio audio{assets, events};
    int half = assets.need_sound("snd_half");
    int tenth = assets.need_sound("snd_tenth");
};

} // namespace

TEST(WavLength, ReadsTheHeaderOrGivesNothing) {
    const auto dir = platform_fixture::dir();
    ASSERT_TRUE(plat::wav_seconds(dir / "snd_half.wav").has_value());
    EXPECT_NEAR(*plat::wav_seconds(dir / "snd_half.wav"), 0.5, 1e-9) << "a LIST chunk stands before the data";
    EXPECT_NEAR(*plat::wav_seconds(dir / "snd_tenth.wav"), 0.1, 1e-9);
    // A file of the wrong kind and a file that is not there both give an empty result, so a caller
    // has one failure case to handle.
    EXPECT_FALSE(plat::wav_seconds(dir / "snd_not_a_wav.wav").has_value());
    EXPECT_FALSE(plat::wav_seconds(dir / "no_such_sound.wav").has_value());
}

TEST(WavLength, AHeaderThatPromisesMoreThanTheFileHoldsIsCutToTheFile) {
    const auto path = std::filesystem::path(::testing::TempDir()) / "cut_short.wav";
    std::ifstream in(platform_fixture::dir() / "snd_half.wav", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    bytes.resize(bytes.size() - 2000); // half the samples are gone
    // The unnamed stream closes at the end of this statement, so the bytes are on disk before
    // wav_seconds reads them.
    std::ofstream(path, std::ios::binary) << bytes;
    ASSERT_TRUE(plat::wav_seconds(path).has_value());
    // The header still promises 0.5 seconds. Cutting 2000 bytes takes away 0.25, so the length
    // must come from the data that is left.
    EXPECT_NEAR(*plat::wav_seconds(path), 0.25, 1e-9);
}

TEST_F(HeadlessAudioTest, ASoundPlaysForItsLength) {
    audio.play(half, 10, false);
    EXPECT_TRUE(audio.is_playing(half));
    EXPECT_FALSE(audio.is_playing(tenth));
    tick_frames(29);
    EXPECT_TRUE(audio.is_playing(half)) << "29 frames are less than half a second";
    tick_frames(1);
    EXPECT_FALSE(audio.is_playing(half)) << "30 frames at 60 per second are half a second";
    EXPECT_EQ(audio.busy_channels(), 0);
}

TEST_F(HeadlessAudioTest, ASoundWithoutAReadableLengthPlaysOneSecond) {
    for (const char* name : {"snd_not_a_wav", "snd_missing"}) {
        const int s = assets.need_sound(name);
        audio.play(s, 1, false);
        tick_frames(59);
        EXPECT_TRUE(audio.is_playing(s)) << name;
        tick_frames(1);
        EXPECT_FALSE(audio.is_playing(s)) << name;
    }
}

TEST_F(HeadlessAudioTest, ALoopedSoundPlaysUntilStopped) {
    audio.play(tenth, 1, true);
    // One step of an hour is 36000 times the sound's length, so a loop must survive a tick that
    // passes its end many times.
    audio.tick(3600);
    EXPECT_TRUE(audio.is_playing(tenth));
    audio.stop_all();
    EXPECT_FALSE(audio.is_playing(tenth));
}

TEST_F(HeadlessAudioTest, APausedSoundStillCountsAsPlayingAndKeepsItsPlace) {
    audio.play(half, 1, false);
    tick_frames(15); // a quarter of a second gone
    audio.pause(half);
    EXPECT_TRUE(audio.is_paused(half));
    EXPECT_TRUE(audio.is_playing(half));
    audio.tick(10);
    EXPECT_TRUE(audio.is_playing(half)) << "paused time does not count";

    audio.resume(half);
    EXPECT_FALSE(audio.is_paused(half));
    // 15 frames ran before the pause and 15 are left, so the sound ends on the second count of 15.
    // The 10 seconds ticked while paused take nothing away.
    tick_frames(14);
    EXPECT_TRUE(audio.is_playing(half));
    tick_frames(1);
    EXPECT_FALSE(audio.is_playing(half));
}

TEST_F(HeadlessAudioTest, PausedMeansEveryCopyIsPaused) {
    EXPECT_FALSE(audio.is_paused(half)) << "a sound not playing is not paused";
    audio.play(half, 1, false);
    audio.pause(half);
    audio.play(half, 1, false); // a second copy starts and is not paused
    EXPECT_FALSE(audio.is_paused(half));
    // Pausing by sound number reaches both copies, the one already paused and the new one.
    audio.pause(half);
    EXPECT_TRUE(audio.is_paused(half));
}

TEST_F(HeadlessAudioTest, WhenEveryChannelIsBusyOnlyAMoreImportantSoundGetsIn) {
    audio.set_channels(2);
    audio.play(half, 5, false);
    audio.play(half, 3, false);
    audio.play(tenth, 3, false); // same importance as the least: dropped
    EXPECT_FALSE(audio.is_playing(tenth));
    EXPECT_EQ(played(), (std::vector<std::string>{"snd_half", "snd_half"}));

    audio.play(tenth, 4, false); // takes the channel of the priority-3 copy
    EXPECT_TRUE(audio.is_playing(tenth));
    EXPECT_EQ(audio.busy_channels(), 2);
    // 6 frames end the 0.1 second sound, while the remaining copy of snd_half still has 0.4
    // seconds to go.
    tick_frames(6);
    EXPECT_FALSE(audio.is_playing(tenth));
    EXPECT_TRUE(audio.is_playing(half)) << "the priority-5 copy was never touched";
    EXPECT_EQ(played(), (std::vector<std::string>{"snd_half", "snd_half", "snd_tenth"}));
}

TEST_F(HeadlessAudioTest, FifteenChannelsUnlessToldOtherwise) {
    EXPECT_EQ(audio.channels(), 15);
    // The sixteenth start has the same priority as the others, so it finds no channel and leaves
    // no entry in the log.
    for (int i = 0; i < 16; ++i) audio.play(tenth, 1, false);
    EXPECT_EQ(audio.busy_channels(), 15);
    EXPECT_EQ(played().size(), 15u);

    audio.set_channels(4); // fewer channels cut the sounds on the ones that went away
    EXPECT_EQ(audio.busy_channels(), 4);
}

TEST_F(HeadlessAudioTest, EveryStartIsLoggedWithItsFrame) {
    // The frame in an entry is the one last set on the log; the mixer is not told it.
    events.set_frame(7);
    audio.play(half, 1, true);
    events.set_frame(8);
    ::testing::internal::CaptureStderr();
    audio.play(-1, 1, false);   // not a sound: ignored
    audio.play(999, 1, false);  // not a sound: ignored
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("sound number -1"), std::string::npos);
    audio.play(tenth, 1, false);
    // Two entries from four calls: the unknown numbers -1 and 999 add nothing to the log.
    ASSERT_EQ(events.events().size(), 2u);
    EXPECT_EQ(events.events()[0], (nlohmann::json{{"type", "sound"}, {"name", "snd_half"}, {"frame", 7}}));
    EXPECT_EQ(events.events()[1]["frame"], 8);
    EXPECT_FALSE(audio.is_playing(-1));
}
