// The waveforms shared by the sound effects and the music, and the two filters that shape
// them. Everything here runs at whatever rate the caller steps it.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "synth/noise.hpp"

namespace synth {

enum class Wave { Square, Saw, Sine, Triangle, Noise };

inline const std::vector<std::string>& wave_names() {
    static const std::vector<std::string> names{"square", "saw", "sine", "triangle", "noise"};
    return names;
}
// The name must be one of wave_names(); the parsers check that first.
inline Wave wave_from_name(const std::string& name) {
    const auto& names = wave_names();
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) return static_cast<Wave>(i);
    }
    return Wave::Square;
}

// One oscillator: a phase in [0, 1) advanced by frequency / rate each step. Noise holds 32
// random values per period, so its hiss still follows the pitch (a falling noise sounds
// like something falling).
class Oscillator {
public:
    Oscillator(Wave wave, std::uint64_t seed) : wave_(wave), noise_(seed) { refill(); }

    double step(double frequency, double rate, double duty) {
        phase_ += frequency / rate;
        if (phase_ >= 1.0) {
            phase_ -= std::floor(phase_);
            if (wave_ == Wave::Noise) refill();
        }
        switch (wave_) {
        case Wave::Square: return phase_ < duty ? 1.0 : -1.0;
        case Wave::Saw: return 1.0 - 2.0 * phase_;
        case Wave::Sine: return std::sin(2.0 * std::numbers::pi * phase_);
        case Wave::Triangle: return phase_ < 0.5 ? 4.0 * phase_ - 1.0 : 3.0 - 4.0 * phase_;
        case Wave::Noise: return held_[static_cast<int>(phase_ * 32.0) & 31];
        }
        return 0.0;
    }

private:
    void refill() {
        for (double& v : held_) v = noise_.bipolar();
    }

    Wave wave_;
    Noise noise_;
    double phase_ = 0.0;
    double held_[32] = {};
};

// Resonant low-pass (a state-variable filter). Stable while the cut-off stays below about a
// sixth of the rate it runs at, which the 8x oversampled effects always satisfy.
class LowPass {
public:
    double step(double in, double cutoff, double rate, double resonance) {
        const double f = 2.0 * std::sin(std::numbers::pi * std::min(cutoff, rate / 6.0) / rate);
        const double damping = 1.4 * (1.0 - 0.9 * resonance);
        low_ += f * band_;
        const double high = in - low_ - damping * band_;
        band_ += f * high;
        return low_;
    }

private:
    double low_ = 0.0, band_ = 0.0;
};

// One-pole high-pass: takes the rumble out of noise and thins a sound towards a click.
class HighPass {
public:
    double step(double in, double cutoff, double rate) {
        const double rc = 1.0 / (2.0 * std::numbers::pi * cutoff);
        const double a = rc / (rc + 1.0 / rate);
        out_ = a * (out_ + in - prev_);
        prev_ = in;
        return out_;
    }

private:
    double prev_ = 0.0, out_ = 0.0;
};

} // namespace synth
