// The effect synthesiser: each parameter does what its name says, and the same file always
// gives the same sound.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "signal.hpp"
#include "synth/sfx.hpp"

namespace {

using signal_test::peak;
using signal_test::rising_crossings;

constexpr int kRate = 44100;

// Gives a plain tone with no attack or decay, so that the level stays even and one parameter at a
// time can be changed and measured. Fields not set here keep their defaults.
synth::SfxParams tone(synth::Wave wave, double hz, double seconds) {
    synth::SfxParams p;
    p.wave = wave;
    p.frequency = hz;
    p.attack = 0;
    p.sustain = seconds;
    p.decay = 0;
    p.volume = 0.5;
    return p;
}

// Equality is exact, sample by sample, with the low-pass filter switched on as well. Changing the
// seed alone must then change the result.
TEST(SfxRender, SameParametersGiveTheSameSamplesAndTheSeedChangesNoise) {
    synth::SfxParams p = tone(synth::Wave::Noise, 800, 0.2);
    p.lpf_cutoff = 3000;
    p.seed = 7;
    const auto a = synth::render_sfx(p, kRate);
    EXPECT_EQ(a, synth::render_sfx(p, kRate));
    p.seed = 8;
    EXPECT_NE(a, synth::render_sfx(p, kRate));
}

TEST(SfxRender, LastsAttackPlusSustainPlusDecayAndEndsInSilence) {
    struct Case { double attack, sustain, decay; };
    // Two of the cases have stages of zero length, which must neither add samples nor break the
    // envelope. The first lasts 0.31 s, or 13671 samples, and one sample either way is allowed for
    // rounding.
    for (const Case c : {Case{0.01, 0.1, 0.2}, Case{0, 0, 0.05}, Case{0.3, 0, 0}}) {
        synth::SfxParams p = tone(synth::Wave::Square, 440, 0);
        p.attack = c.attack;
        p.sustain = c.sustain;
        p.decay = c.decay;
        const auto s = synth::render_sfx(p, kRate);
        EXPECT_NEAR(static_cast<double>(s.size()), (c.attack + c.sustain + c.decay) * kRate, 1.0);
        EXPECT_EQ(s.back(), 0.0f) << "a sound must not end in a click";
    }
}

TEST(SfxRender, PlaysThePitchItIsGiven) {
    for (double hz : {110.0, 441.0, 2000.0}) {
        const auto s = synth::render_sfx(tone(synth::Wave::Sine, hz, 0.5), kRate);
        // Half a second holds hz / 2 periods. At 441 Hz that is 220.5, with a margin of 2 percent
        // plus one crossing, about 5.4.
        EXPECT_NEAR(rising_crossings(s, 0, s.size()), hz * 0.5, hz * 0.5 * 0.02 + 1) << hz;
    }
}

TEST(SfxRender, SlideRaisesThePitchAndMinFrequencyEndsAFallingOne) {
    synth::SfxParams up = tone(synth::Wave::Sine, 300, 0.4);
    up.slide = 2; // octaves per second: from 300 Hz to 300 x 2^0.8 Hz
    const auto s = synth::render_sfx(up, kRate);
    // Periods in [a, b] seconds: the integral of 300 x 2^(2t).
    auto periods = [](double a, double b) { return 300.0 * (std::exp2(2 * b) - std::exp2(2 * a)) / (2 * std::numbers::ln2); };
    const std::size_t half = s.size() / 2;
    // About 69 periods are due in the first half and 91 in the second; without the slide each
    // would have 60.
    EXPECT_NEAR(rising_crossings(s, 0, half), periods(0, 0.2), 1.5);
    EXPECT_NEAR(rising_crossings(s, half, s.size()), periods(0.2, 0.4), 1.5);

    synth::SfxParams down = tone(synth::Wave::Sine, 800, 1.0);
    down.slide = -4;
    down.min_frequency = 100; // three octaves down: reached after 0.75 s
    const auto d = synth::render_sfx(down, kRate);
    // The sustain is a full second, so a length of 0.75 s shows that reaching the lowest frequency
    // ended the sound early.
    EXPECT_NEAR(static_cast<double>(d.size()) / kRate, 0.75, 0.01);
}

TEST(SfxRender, ArpeggioJumpsThePitchAtItsTime) {
    synth::SfxParams p = tone(synth::Wave::Sine, 400, 0.4);
    p.arp_mult = 1.5;
    p.arp_time = 0.2;
    const auto s = synth::render_sfx(p, kRate);
    const std::size_t at = static_cast<std::size_t>(0.2 * kRate);
    // 0.2 s at 400 Hz is 80 periods, and the same time at 600 Hz is 120.
    EXPECT_NEAR(rising_crossings(s, 0, at), 80, 2);
    EXPECT_NEAR(rising_crossings(s, at, s.size()), 120, 2);

    p.arp_repeat = true; // 400, 600 after 0.2 s; with arp_time 0.1: 400, 600, 900, 1350
    p.arp_time = 0.1;
    const auto r = synth::render_sfx(p, kRate);
    const std::size_t tenth = kRate / 10;
    // In the fourth tenth of a second three jumps have been made: 400 x 1.5 x 1.5 x 1.5 = 1350 Hz,
    // or 135 periods. A single jump would give 60.
    EXPECT_NEAR(rising_crossings(r, 3 * tenth, 4 * tenth), 135, 2);
}

TEST(SfxRender, DutyIsTheHighPartOfASquareWave) {
    for (double duty : {0.125, 0.25, 0.5}) {
        synth::SfxParams p = tone(synth::Wave::Square, 200, 0.5);
        p.duty = duty;
        const auto s = synth::render_sfx(p, kRate);
        std::size_t high = 0;
        // Each comparison adds 0 or 1. The share of positive samples equals the duty because the
        // tone holds one level from start to end.
        for (float v : s) high += v > 0;
        EXPECT_NEAR(static_cast<double>(high) / s.size(), duty, 0.02) << duty;
    }
}

TEST(SfxRender, FiltersDullAndThinTheSound) {
    const auto plain = synth::render_sfx(tone(synth::Wave::Saw, 220, 0.3), kRate);
    synth::SfxParams dull = tone(synth::Wave::Saw, 220, 0.3);
    dull.lpf_cutoff = 400;
    // Cutting the high partials of a saw softens its steep edges, which is what roughness
    // measures.
    EXPECT_LT(signal_test::roughness(synth::render_sfx(dull, kRate)), 0.5 * signal_test::roughness(plain));

    // A 60 Hz hum through a 2 kHz high-pass is almost gone.
    synth::SfxParams thin = tone(synth::Wave::Sine, 60, 0.3);
    thin.hpf_cutoff = 2000;
    const auto t = synth::render_sfx(thin, kRate);
    // The first tenth of a second is left out, so that the filter's response to the sudden start
    // is not measured.
    EXPECT_LT(peak(t, kRate / 10, t.size()), 0.05 * peak(synth::render_sfx(tone(synth::Wave::Sine, 60, 0.3), kRate)));
}

TEST(SfxRender, EnvelopeRisesPunchesAndFalls) {
    // A square wave sits at its full level, so the peak of a short stretch reads the envelope
    // directly. Attack, hold and decay take 0.1 s each, and 200 samples cover more than two
    // periods at 500 Hz.
    synth::SfxParams p = tone(synth::Wave::Square, 500, 0.1);
    p.attack = 0.1;
    p.decay = 0.1;
    p.punch = 1.0;
    const auto s = synth::render_sfx(p, kRate);
    const std::size_t tenth = kRate / 10;
    // After a tenth of the attack the envelope is near 0.1, which at volume 0.5 gives 0.05.
    EXPECT_LT(peak(s, 0, tenth / 10), 0.1 * 0.5 + 0.01);           // barely started
    EXPECT_NEAR(peak(s, tenth, tenth + 200), 2 * 0.5, 0.05);        // punch doubles the start of the hold
    EXPECT_NEAR(peak(s, 2 * tenth - 200, 2 * tenth), 0.5, 0.05);    // settled by the end of the hold
    // The last 200 of the decay's 4410 samples are about 4.5 percent of its length, just inside
    // the 5 percent allowed.
    EXPECT_LT(peak(s, 3 * tenth - 200, s.size()), 0.5 * 0.05);      // nearly gone
}

} // namespace
