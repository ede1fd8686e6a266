// A tune written as text: a tempo, a few voices (a chip instrument each), patterns of notes
// on a step grid, and the order the patterns play in.
//
//     tempo = 88                 # beats per minute
//     steps_per_beat = 4         # one token is a sixteenth note
//     loop = yes                 # the end runs seamlessly into the start
//
//     [voice lead]
//     wave = square              # square, saw, sine, triangle, noise, or drums
//     duty = 0.25
//
//     [pattern verse]
//     lead = E5 - - . G5 - A5 -  | C6 - - - . . . .
//     bass = C3 - - - - - - -    | G2 - - - - - - -
//
//     [song]
//     order = verse verse
//
// A token is a note (C4, F#5, Bb3), '-' to hold the note before it, or '.' for silence;
// '|' only guides the eye. A drum voice plays k (kick), s (snare), h (closed hat) and
// o (open hat); a capital letter is an accent. Lines with the same voice in one pattern
// follow on from each other, so a long pattern can be written a bar per line.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "synth/oscillator.hpp"
#include "synth/text_file.hpp"

namespace synth {

struct Voice {
    std::string name;
    bool drums = false;
    Wave wave = Wave::Square;
    double volume = 0.3;
    double duty = 0.5;
    double attack = 0.01;   // seconds to full loudness
    double decay = 0.1;     // seconds from full loudness down to `sustain`
    double sustain = 0.7;   // level held while the note lasts, 0..1
    double release = 0.05;  // seconds to silence after the note ends
    double gate = 1.0;      // part of the written length the key is held: below 1 detaches notes
    double vibrato_depth = 0.0, vibrato_speed = 5.0, vibrato_delay = 0.0;
    double lpf_cutoff = 0.0; // Hz, 0 = none
    int transpose = 0;       // semitones
};

struct NoteEvent {
    long step = 0;          // start, in steps from the top of the song
    long steps = 1;         // written length
    double frequency = 0;   // Hz, for pitched voices
    char drum = 0;          // 'k', 's', 'h' or 'o' for drum voices
    bool accent = false;
};

struct Tune {
    double tempo = 120;
    int steps_per_beat = 4;
    bool loop = true;
    double volume = 1.0;
    std::uint64_t seed = 1;
    std::vector<Voice> voices;
    std::vector<std::vector<NoteEvent>> notes; // per voice, in song order
    long total_steps = 0;
};

// Throws ParseError naming the file and line of the first problem.
Tune parse_tune(const TextFile& file);

// Frequency of a note name such as "A4" (440 Hz) or "C#5"; false when it is not one.
bool note_frequency(const std::string& token, int transpose, double& hz);

// Samples of one pass through the song. A looping tune is exactly one pass long, with the
// notes that ring past the end folded back onto the start, so playing it on repeat has no
// seam; a tune that does not loop keeps its ringing tail.
std::vector<float> render_tune(const Tune& tune, int rate);

// Length of one pass in samples (the loop length).
long pass_samples(const Tune& tune, int rate);

} // namespace synth
