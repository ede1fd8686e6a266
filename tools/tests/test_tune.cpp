// Tunes: note names, the file's mistakes and where they are, and the loop that must not seam.
#include <gtest/gtest.h>

#include <cmath>

#include "signal.hpp"
#include "synth/tune.hpp"

namespace {

constexpr int kRate = 44100;

// The path is only a label for error messages; nothing is read from disk.
synth::Tune tune_of(const std::string& text) { return synth::parse_tune(synth::parse_text(text, "music/t.tune")); }

TEST(NoteNames, GiveEqualTemperedPitches) {
    struct Case { const char* note; int transpose; double hz; };
    // Pitches are counted from A4 at 440 Hz. C4 lies nine semitones below: 440 x 2^(-9/12) =
    // 261.626. Transposing counts in semitones, so B3 moved up by 1 is C4 again, and G8 moved down
    // by 12 is G7.
    for (const Case c : {Case{"A4", 0, 440.0}, Case{"A3", 0, 220.0}, Case{"C4", 0, 261.626}, Case{"C#4", 0, 277.183},
                         Case{"Db4", 0, 277.183}, Case{"B3", 1, 261.626}, Case{"C0", 0, 16.352}, Case{"G8", -12, 3135.963}}) {
        double hz = 0;
        ASSERT_TRUE(synth::note_frequency(c.note, c.transpose, hz)) << c.note;
        EXPECT_NEAR(hz, c.hz, 0.001) << c.note;
    }
    // The whole text must be a capital letter, an optional single '#' or 'b', and an octave. "Cb"
    // has no octave, "C4." has something left over, and C9 lies above the accepted range.
    for (const char* bad : {"H4", "C9", "C", "c4", "C#", "Cb", "C##4", "C4.", ""}) {
        double hz = 0;
        EXPECT_FALSE(synth::note_frequency(bad, 0, hz)) << bad;
    }
}

// One faulty tune, the line its message must name and a part of that message.
struct BadTune {
    const char* name;
    const char* text;
    int line;
    const char* says;
};
void PrintTo(const BadTune& c, std::ostream* os) { *os << c.name; }

class TuneErrors : public ::testing::TestWithParam<BadTune> {};

// An accepted text fails the test through FAIL, and a refused one must name both the place and the
// reason.
TEST_P(TuneErrors, NameTheFileAndLine) {
    const BadTune& c = GetParam();
    try {
        tune_of(c.text);
        FAIL() << "accepted:\n" << c.text;
    } catch (const synth::ParseError& e) {
        const std::string msg = e.what();
        EXPECT_NE(msg.find("music/t.tune:" + std::to_string(c.line) + ": "), std::string::npos) << msg;
        EXPECT_NE(msg.find(c.says), std::string::npos) << msg;
    }
}

#define VOICES "[voice lead]\nwave = square\n[voice kit]\nwave = drums\n"  // lines 1 to 4

INSTANTIATE_TEST_SUITE_P(, TuneErrors,
    ::testing::Values(
        BadTune{"unknown_voice", VOICES "[pattern a]\nlead = C4 - - -\npiano = C4 . . .\n[song]\norder = a\n", 7, "voice 'piano', which is not defined"},
        BadTune{"uneven_pattern", VOICES "[pattern a]\nlead = C4 - - -\nkit = k . h . s\n[song]\norder = a\n", 7, "has 5 steps but"},
        BadTune{"unknown_pattern", VOICES "[pattern a]\nlead = C4 - - -\n[song]\norder = a b\n", 8, "pattern 'b', which is not defined"},
        BadTune{"hold_from_nothing", VOICES "[pattern a]\nlead = - C4 . .\n[song]\norder = a\n", 6, "has none sounding"},
        BadTune{"hold_after_rest", VOICES "[pattern a]\nlead = C4\nlead = . -\n[song]\norder = a\n", 7, "has none sounding"},
        BadTune{"bad_note", VOICES "[pattern a]\nlead = C4 E4\nlead = H4 -\n[song]\norder = a\n", 7, "'H4' is not a note"},
        BadTune{"bad_drum", VOICES "[pattern a]\nkit = k x\n[song]\norder = a\n", 6, "'x' is not a drum"},
        BadTune{"held_drum", VOICES "[pattern a]\nkit = k -\n[song]\norder = a\n", 6, "cannot be held"},
        BadTune{"no_song", VOICES "[pattern a]\nkit = k .\n", 1, "needs a [song] section"},
        BadTune{"no_voice", "tempo = 90\n[pattern a]\n", 1, "at least one [voice"},
        BadTune{"voice_key", "[voice lead]\nwave = square\nsustian = 0.5\n[song]\norder = a\n", 3, "unknown key 'sustian'"},
        BadTune{"twice_voice", VOICES "[voice lead]\n[song]\norder = a\n", 5, "defined twice"},
        BadTune{"unknown_section", VOICES "[chorus a]\n", 5, "unknown section kind 'chorus'"},
        BadTune{"bar_lines_only", VOICES "[pattern a]\nlead = C4\n[song]\norder = |\n", 8, "plays no pattern"},
        BadTune{"tempo", "tempo = fast\n" VOICES, 1, "must be a number"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Tune, PatternsFollowTheSongOrderAndSilentVoicesRest) {
    const auto t = tune_of(VOICES
                           "[pattern a]\nlead = C4 - E4 . | G4 - - -\n"
                           "[pattern b]\nkit = k . H .\n"
                           "[song]\norder = a b a\n");
    // Pattern a has 8 steps, as its bar line takes no time, and b has 4, so a b a makes 20.
    EXPECT_EQ(t.total_steps, 8 + 4 + 8);
    // There is one list of notes for each voice, in the order the voices are defined: lead first,
    // then kit.
    ASSERT_EQ(t.notes.size(), 2u);
    const auto& lead = t.notes[0];
    // Three notes in each of the two passes through a. A '-' lengthens the note before it and adds
    // none, so "C4 -" is one note of 2 steps.
    ASSERT_EQ(lead.size(), 6u);
    EXPECT_EQ(lead[0].step, 0);
    EXPECT_EQ(lead[0].steps, 2);
    EXPECT_EQ(lead[2].step, 4);
    EXPECT_EQ(lead[2].steps, 4);
    EXPECT_EQ(lead[3].step, 12); // the second "a", after b's four steps
    const auto& kit = t.notes[1];
    ASSERT_EQ(kit.size(), 2u);
    // The kit rests through the first a and starts with b at step 8.
    EXPECT_EQ(kit[0].step, 8);
    // A capital letter means an accented hit: 'H' is stored as 'h' with the accent set.
    EXPECT_EQ(kit[1].drum, 'h');
    EXPECT_TRUE(kit[1].accent);
}

TEST(Tune, OnePassIsTheStepsOnTheGridWithoutDrift) {
    // 120 beats a minute, 4 steps a beat: 5512.5 samples a step.
    const auto even = tune_of("tempo = 120\n" VOICES "[pattern a]\nlead = C4 - - - - - - -\n[song]\norder = a\n");
    // Eight steps of 5512.5 samples make 44100, exactly one second.
    EXPECT_EQ(synth::pass_samples(even, kRate), kRate);
    EXPECT_EQ(static_cast<long>(synth::render_tune(even, kRate).size()), kRate);
    const auto odd = tune_of("tempo = 120\n" VOICES "[pattern a]\nlead = C4 . .\n[song]\norder = a\n");
    // Rounding each step to 5513 first would give 16539.
    EXPECT_EQ(synth::pass_samples(odd, kRate), 16538); // 3 x 5512.5, rounded once, not per step
}

// Silent for its first two steps; it ends on a note whose release rings past the end.
const char* kRinging =
    "tempo = 150\nloop = yes\n"
    "[voice lead]\nwave = triangle\nrelease = 0.3\n"
    "[voice kit]\nwave = drums\n"
    "[pattern p]\nlead = . . E4 - G4 . C5 - - -\nkit = . . h . s . o . k .\n"
    "[song]\norder = p\n";

// At tempo 150 a step is 4410 samples, so the ten steps of the pattern make a pass of 44100. A
// looping render has just that length, and what rings past its end is added onto its start.
TEST(Tune, ALoopingTuneRepeatsWithoutASeam) {
    const auto loop = tune_of(kRinging);
    const auto one = synth::render_tune(loop, kRate);
    const long pass = synth::pass_samples(loop, kRate);
    ASSERT_EQ(static_cast<long>(one.size()), pass);

    // The same music played through twice without folding: its second pass is what a
    // listener hears on every repeat of the loop, the first pass's ringing included.
    std::string twice = kRinging;
    // The counts 10 and 9 are the lengths of the texts being replaced, and must change along with
    // them.
    twice.replace(twice.find("loop = yes"), 10, "loop = no");
    twice.replace(twice.find("order = p"), 9, "order = p p");
    const auto two = synth::render_tune(tune_of(twice), kRate);
    ASSERT_GE(static_cast<long>(two.size()), 2 * pass);
    double worst = 0;
    // Compares the folded loop with the second of two passes played in a row. The small tolerance
    // leaves room for float sums made in a different order.
    for (long i = 0; i < pass; ++i) worst = std::max(worst, static_cast<double>(std::fabs(one[i] - two[pass + i])));
    EXPECT_LT(worst, 1e-5);
    // The pattern opens with two rests, so sound in the first 20 samples can only be the last
    // note's release carried over. Without this check a loop that dropped its tail in both renders
    // might pass.
    EXPECT_GT(signal_test::peak(one, 0, 20), 1e-3) << "the last note's release should sound over the start";
}

// Uses the same music with the loop switched off: the tail must now lengthen the render and leave
// the start alone.
TEST(Tune, ATuneThatDoesNotLoopKeepsItsTail) {
    std::string text = kRinging;
    text.replace(text.find("loop = yes"), 10, "loop = no");
    const auto t = tune_of(text);
    const auto s = synth::render_tune(t, kRate);
    // The release of 0.3 s is 13230 samples, so at least a tenth of a second, 4410 samples, has to
    // follow the pass.
    EXPECT_GT(static_cast<long>(s.size()), synth::pass_samples(t, kRate) + kRate / 10);
    EXPECT_LT(signal_test::peak(s, 0, 20), 1e-3) << "nothing sounds before the first note starts";
}

TEST(Tune, NotesStartOnTheirStepAndTheGateShortensThem) {
    // Attack and release are zero so that the note has sharp edges and the stretches around it can
    // be checked for exact silence.
    const auto t = tune_of("tempo = 120\n[voice v]\nwave = sine\nattack = 0\nrelease = 0\ngate = 0.5\n"
                           "[pattern a]\nv = . . C5 - - - . .\n[song]\norder = a\n");
    const auto s = synth::render_tune(t, kRate);
    const long step = 5512; // 5512.5 samples; the note starts at step 2, sample 11025
    // Nothing may be written before the note's first sample, not even a very small value.
    EXPECT_EQ(signal_test::peak(s, 0, 11025), 0.0);
    EXPECT_GT(signal_test::peak(s, 11025, 11025 + 200), 0.05);
    // Held for half of its four steps, then silent.
    EXPECT_GT(signal_test::peak(s, 11025 + step, 11025 + 2 * step - 10), 0.05);
    // The note lasts 4 steps and the gate halves that to 2, or 11025 samples, so it ends at 22050.
    // Two extra samples make up for the half dropped from each step, and the silence is checked
    // from 22051 on.
    EXPECT_EQ(signal_test::peak(s, 11025 + 2 * step + 2, s.size()), 0.0);
}

TEST(Tune, EveryHitOfADrumSoundsTheSame) {
    const auto t = tune_of("tempo = 100\n[voice kit]\nwave = drums\n[pattern a]\nkit = s . . . . . s . . . . .\n[song]\norder = a a\n");
    const auto s = synth::render_tune(t, kRate);
    // Tempo 100 gives 6615 samples a step with no remainder, so the hits fall on whole samples and
    // can be compared one to one.
    const long sps = std::lround(kRate * 60.0 / (100 * 4));
    // The pattern has 12 steps with hits on 0 and 6 and is played twice, which puts the later hits
    // on steps 6, 12 and 18.
    for (long offset : {6 * sps, 12 * sps, 18 * sps}) {
        // Each later hit is held against the first over one step. State carried from hit to hit,
        // such as a random sequence running on, would show as a difference here.
        for (long i = 0; i < sps; ++i) ASSERT_FLOAT_EQ(s[i], s[offset + i]) << "hit at " << offset << ", sample " << i;
    }
}

} // namespace
