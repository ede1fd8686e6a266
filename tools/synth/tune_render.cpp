#include <algorithm>
#include <cmath>
#include <numbers>

#include "synth/tune.hpp"

namespace synth {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Music is rendered at four steps per sample: enough to keep high lead notes clean.
constexpr int kOver = 4;

double samples_per_step(const Tune& tune, int rate) { return rate * 60.0 / (tune.tempo * tune.steps_per_beat); }

// Attack to full, decay to the sustain level, hold; after the key is let go, a straight
// release from wherever the level stood.
double adsr(const Voice& v, double t, double held_for) {
    auto level_at = [&](double u) {
        if (u < v.attack) return u / v.attack;
        u -= v.attack;
        if (u < v.decay) return 1.0 - (1.0 - v.sustain) * (u / v.decay);
        return v.sustain;
    };
    if (t < held_for) return level_at(t);
    if (v.release <= 0) return 0.0;
    const double r = (t - held_for) / v.release;
    return r >= 1.0 ? 0.0 : level_at(held_for) * (1.0 - r);
}

void add_pitched(const Voice& v, const NoteEvent& e, std::uint64_t seed, double held_for, int rate, float* out, long room) {
    Oscillator osc(v.wave, seed);
    LowPass lpf;
    const double sub_rate = static_cast<double>(rate) * kOver;
    const long n = std::min(room, static_cast<long>(std::ceil((held_for + v.release) * rate)));
    for (long k = 0; k < n; ++k) {
        const double t = static_cast<double>(k) / rate;
        double vib = 1.0;
        if (v.vibrato_depth > 0 && t > v.vibrato_delay)
            vib += v.vibrato_depth * std::sin(kTwoPi * v.vibrato_speed * (t - v.vibrato_delay));
        double sum = 0;
        for (int s = 0; s < kOver; ++s) {
            double x = osc.step(e.frequency * vib, sub_rate, v.duty);
            if (v.lpf_cutoff > 0) x = lpf.step(x, v.lpf_cutoff, sub_rate, 0.0);
            sum += x;
        }
        out[k] += static_cast<float>(sum / kOver * adsr(v, t, held_for) * v.volume);
    }
}

// The four drums of a small chip kit. Each hit of one drum is the same, like a sample, so a
// pattern sounds alike every time round and the loop stays exact.
void add_drum(const Voice& v, const NoteEvent& e, std::uint64_t seed, int rate, float* out, long room) {
    Noise noise(seed + static_cast<std::uint64_t>(e.drum));
    HighPass hp;
    double length = 0.3;
    if (e.drum == 's') length = 0.25;
    if (e.drum == 'h') length = 0.07;
    if (e.drum == 'o') length = 0.35;
    const long n = std::min(room, static_cast<long>(length * rate));
    const double gain = v.volume * (e.accent ? 1.4 : 1.0);
    double phase = 0;
    for (long k = 0; k < n; ++k) {
        const double t = static_cast<double>(k) / rate;
        double x = 0;
        switch (e.drum) {
        case 'k': { // a sine whose pitch drops fast: the thump
            phase += (48.0 + 110.0 * std::exp(-t / 0.025)) / rate;
            x = std::sin(kTwoPi * phase) * std::exp(-t / 0.09) + 0.2 * noise.bipolar() * std::exp(-t / 0.003);
            break;
        }
        case 's': // a short tone under a burst of bright noise
            x = 0.7 * hp.step(noise.bipolar(), 900.0, rate) * std::exp(-t / 0.06) + 0.5 * std::sin(kTwoPi * 185.0 * t) * std::exp(-t / 0.03);
            break;
        case 'h':
            x = 0.6 * hp.step(noise.bipolar(), 7000.0, rate) * std::exp(-t / 0.012);
            break;
        case 'o':
            x = 0.5 * hp.step(noise.bipolar(), 6000.0, rate) * std::exp(-t / 0.09);
            break;
        }
        // The last 2 ms fade, so a hit cut at its length never clicks.
        const double end_fade = std::min(1.0, (n - k) / (0.002 * rate));
        out[k] += static_cast<float>(x * gain * end_fade);
    }
}

} // namespace

long pass_samples(const Tune& tune, int rate) { return std::lround(tune.total_steps * samples_per_step(tune, rate)); }

std::vector<float> render_tune(const Tune& tune, int rate) {
    const double sps = samples_per_step(tune, rate);
    const long pass = pass_samples(tune, rate);
    double longest_release = 0;
    for (const Voice& v : tune.voices) longest_release = std::max(longest_release, v.release);
    const long tail = static_cast<long>(std::ceil((longest_release + 0.5) * rate));
    std::vector<float> buf(static_cast<std::size_t>(pass + tail), 0.0f);

    for (std::size_t vi = 0; vi < tune.voices.size(); ++vi) {
        const Voice& v = tune.voices[vi];
        const std::uint64_t seed = tune.seed * 1000003ull + vi;
        for (const NoteEvent& e : tune.notes[vi]) {
            // Note times come from the grid, not from adding up lengths, so they never drift.
            const long start = std::lround(e.step * sps);
            const long room = static_cast<long>(buf.size()) - start;
            if (room <= 0) continue;
            if (v.drums) {
                add_drum(v, e, seed, rate, buf.data() + start, room);
            } else {
                const double held = (std::lround((e.step + e.steps * v.gate) * sps) - start) / static_cast<double>(rate);
                add_pitched(v, e, seed, held, rate, buf.data() + start, room);
            }
        }
    }
    for (float& s : buf) s = static_cast<float>(s * tune.volume);
    if (tune.loop) {
        // Whatever rings past the end sounds again over the start, as it will when repeated.
        for (long i = pass; i < static_cast<long>(buf.size()); ++i) buf[static_cast<std::size_t>((i - pass) % pass)] += buf[static_cast<std::size_t>(i)];
        buf.resize(static_cast<std::size_t>(pass));
    } else {
        // Keep the ringing tail but not the silence after it.
        while (buf.size() > static_cast<std::size_t>(pass) && std::fabs(buf.back()) < 1e-5f) buf.pop_back();
    }
    return buf;
}

} // namespace synth
