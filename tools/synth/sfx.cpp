/*
 * Turns a parameter file into checked settings and those settings into mono samples. Pitch, duty
 * and filter cut-offs move once per output sample, while the oscillator and filters run eight
 * times in between and are averaged. The envelope and volume are applied to that average, and
 * short fades at both ends finish the sound. The renderer relies on the ranges enforced by the
 * parser, such as a frequency of at least 1.
 */
#include "synth/sfx.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace synth {

SfxParams parse_sfx(const TextFile& file) {
    // Sections with a kind are refused first, because the fields are then read from the front
    // section alone.
    for (const Section& s : file.sections) {
        if (!s.kind.empty()) file.fail(s.line, "a sound effect has no sections; '[" + s.kind + "]' does not belong here");
    }
    Fields f(file, file.sections.front());
    SfxParams p;
    p.wave = wave_from_name(f.word("wave", "square", wave_names()));
    p.attack = f.number("attack", p.attack, 0, 5);
    p.sustain = f.number("sustain", p.sustain, 0, 5);
    p.decay = f.number("decay", p.decay, 0, 5);
    p.punch = f.number("punch", p.punch, 0, 1);
    p.frequency = f.number("frequency", p.frequency, 1, 20000);
    p.min_frequency = f.number("min_frequency", p.min_frequency, 0, 20000);
    p.slide = f.number("slide", p.slide, -100, 100);
    p.delta_slide = f.number("delta_slide", p.delta_slide, -1000, 1000);
    p.vibrato_depth = f.number("vibrato_depth", p.vibrato_depth, 0, 1);
    p.vibrato_speed = f.number("vibrato_speed", p.vibrato_speed, 0, 100);
    // The limits are four octaves down and four up, 1/16 to 16. Zero is excluded, as it would
    // silence the pitch for good.
    p.arp_mult = f.number("arp_mult", p.arp_mult, 0.0625, 16);
    p.arp_time = f.number("arp_time", p.arp_time, 0, 5);
    p.arp_repeat = f.flag("arp_repeat", p.arp_repeat);
    p.duty = f.number("duty", p.duty, 0.01, 0.99);
    p.duty_sweep = f.number("duty_sweep", p.duty_sweep, -100, 100);
    p.lpf_cutoff = f.number("lpf_cutoff", p.lpf_cutoff, 0, 22000);
    p.lpf_sweep = f.number("lpf_sweep", p.lpf_sweep, -100, 100);
    p.lpf_resonance = f.number("lpf_resonance", p.lpf_resonance, 0, 1);
    p.hpf_cutoff = f.number("hpf_cutoff", p.hpf_cutoff, 0, 22000);
    p.hpf_sweep = f.number("hpf_sweep", p.hpf_sweep, -100, 100);
    p.volume = f.number("volume", p.volume, 0, 1);
    // The value is read as a signed integer, so the seed stops at the signed maximum, and the
    // lower limit of 0 keeps the cast from wrapping.
    p.seed = static_cast<std::uint64_t>(f.integer("seed", 1, 0, std::numeric_limits<std::int64_t>::max()));
    f.finish();
    if (p.attack + p.sustain + p.decay <= 0) file.fail(f.line_of("decay"), "attack + sustain + decay must be longer than 0 seconds");
    return p;
}

namespace {

// Loudness at time t (seconds): a straight rise, a hold that starts `punch` louder and
// settles, and a straight fall to silence.
double envelope(const SfxParams& p, double t) {
    // The strict comparisons skip a stage of length 0, so none of the divisions is by zero.
    // Halfway through the hold with punch 0.5, the result is 1 + 0.5 * 0.5 = 1.25.
    if (t < p.attack) return t / p.attack;
    t -= p.attack;
    if (t < p.sustain) return 1.0 + p.punch * (1.0 - t / p.sustain);
    t -= p.sustain;
    if (t < p.decay) return 1.0 - t / p.decay;
    return 0.0;
}

} // namespace

std::vector<float> render_sfx(const SfxParams& p, int rate) {
    // Eight steps per output sample keep the square and saw edges from aliasing into a buzz.
    constexpr int kOver = 8;
    const double sub_rate = static_cast<double>(rate) * kOver;
    // Even a sound shorter than half a sample gets one sample.
    const auto total = std::max<long>(1, std::lround((p.attack + p.sustain + p.decay) * rate));

    Oscillator osc(p.wave, p.seed);
    LowPass lpf;
    HighPass hpf;
    double freq = p.frequency;
    double slide = p.slide;
    double duty = p.duty;
    double lpf_cut = p.lpf_cutoff;
    double hpf_cut = p.hpf_cutoff;
    // Infinity stands for no further jump, since t never reaches it.
    double next_arp = p.arp_time > 0 ? p.arp_time : std::numeric_limits<double>::infinity();

    std::vector<float> out;
    out.reserve(static_cast<std::size_t>(total));
    for (long i = 0; i < total; ++i) {
        const double t = static_cast<double>(i) / rate;
        // A loop, because an arp_time shorter than one sample needs several jumps at once. With
        // 440 Hz, arp_mult 2 and arp_time 0.1, the pitch becomes 880 at 0.1 s and, if repeating,
        // 1760 at 0.2 s.
        while (t >= next_arp) {
            freq *= p.arp_mult;
            next_arp = p.arp_repeat ? next_arp + p.arp_time : std::numeric_limits<double>::infinity();
        }
        // Slide is in octaves per second: the factor builds up to 2^slide over one second, so -1
        // halves the pitch. delta_slide changes that speed by so many octaves per second, each
        // second.
        freq *= std::exp2(slide / rate);
        slide += p.delta_slide / rate;
        // Ends the sound early, and 0 turns the check off. The test comes before vibrato, so a
        // wobble below the limit does not end it.
        if (p.min_frequency > 0 && freq < p.min_frequency) break;
        // Keeps the base pitch under half the output rate. The capped value is stored, so a later
        // fall starts from the cap.
        freq = std::min(freq, 0.45 * rate);
        const double vib = p.vibrato_depth > 0 ? 1.0 + p.vibrato_depth * std::sin(2.0 * std::numbers::pi * p.vibrato_speed * t) : 1.0;
        duty = std::clamp(duty + p.duty_sweep / rate, 0.01, 0.99);
        // A cut-off of 0 means no filter and stays 0. The lower clamp stops a downward sweep from
        // reaching 0 and switching the filter off in mid-sound.
        if (lpf_cut > 0) lpf_cut = std::clamp(lpf_cut * std::exp2(p.lpf_sweep / rate), 20.0, 22000.0);
        if (hpf_cut > 0) hpf_cut = std::clamp(hpf_cut * std::exp2(p.hpf_sweep / rate), 10.0, 22000.0);

        double sum = 0;
        for (int s = 0; s < kOver; ++s) {
            // The steps use the raised rate, so eight of them advance the phase by one output
            // sample's worth.
            double v = osc.step(freq * vib, sub_rate, duty);
            if (lpf_cut > 0) v = lpf.step(v, lpf_cut, sub_rate, p.lpf_resonance);
            if (hpf_cut > 0) v = hpf.step(v, hpf_cut, sub_rate);
            sum += v;
        }
        out.push_back(static_cast<float>(sum / kOver * envelope(p, t) * p.volume));
    }
    // A sound with no attack would start with a click, and one cut short by min_frequency or
    // without a decay would end with one: fade in over 1 ms and out over the last 3 ms.
    const std::size_t fade_in = std::min<std::size_t>(out.size(), static_cast<std::size_t>(rate / 1000));
    // Here k / fade_in runs from 0 towards 1. If the first sample already fell below
    // min_frequency, out is empty, both fade lengths are 0 and neither loop runs.
    for (std::size_t k = 0; k < fade_in; ++k) out[k] *= static_cast<float>(k) / fade_in;
    const std::size_t fade = std::min<std::size_t>(out.size(), static_cast<std::size_t>(rate * 3 / 1000));
    // Counts back from the end, so k = 0 sets the last sample to 0. At a rate of 44100 the fade
    // covers 132 samples.
    for (std::size_t k = 0; k < fade; ++k) out[out.size() - 1 - k] *= static_cast<float>(k) / fade;
    return out;
}

} // namespace synth
