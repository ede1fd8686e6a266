// One sound effect, described by a dozen numbers in the classic chip-synth way: a waveform,
// a loudness envelope, a pitch that can slide, wobble and jump, a pulse width that can sweep,
// and two filters. Units are ones a person can reason about: seconds, hertz, octaves.
#pragma once

#include <cstdint>
#include <vector>

#include "synth/oscillator.hpp"
#include "synth/text_file.hpp"

namespace synth {

struct SfxParams {
    Wave wave = Wave::Square;
    // Envelope, in seconds: rise, hold, fall. The sound lasts their sum.
    double attack = 0.0, sustain = 0.1, decay = 0.2;
    // Extra loudness at the start of the hold, fading over it: 1 is twice as loud.
    double punch = 0.0;
    double frequency = 440.0;     // Hz at the start
    double min_frequency = 0.0;   // a falling pitch that drops below this ends the sound
    double slide = 0.0;           // octaves per second
    double delta_slide = 0.0;     // change of slide, octaves per second per second
    double vibrato_depth = 0.0;   // fraction of the pitch, 0.05 = 5 %
    double vibrato_speed = 0.0;   // Hz
    double arp_mult = 1.0;        // pitch jumps by this factor at arp_time...
    double arp_time = 0.0;        // seconds; 0 never jumps
    bool arp_repeat = false;      // ...and again every arp_time after, when set
    double duty = 0.5;            // square waves: the high part of each period
    double duty_sweep = 0.0;      // per second
    double lpf_cutoff = 0.0;      // Hz, 0 = no low-pass
    double lpf_sweep = 0.0;       // octaves per second
    double lpf_resonance = 0.0;   // 0..1
    double hpf_cutoff = 0.0;      // Hz, 0 = no high-pass
    double hpf_sweep = 0.0;       // octaves per second
    double volume = 0.5;
    std::uint64_t seed = 1;
};

// Reads the top-level key = value lines; any problem throws ParseError naming the line.
SfxParams parse_sfx(const TextFile& file);

// Mono samples at `rate`, roughly within [-1, 1] (punch can push above; to_pcm16 scales).
std::vector<float> render_sfx(const SfxParams& p, int rate);

} // namespace synth
