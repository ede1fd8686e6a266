// The seeded noise source. Integer arithmetic only, so the same seed gives the same hiss
// on every compiler and machine (the standard library's distributions do not promise that).
#pragma once

#include <cstdint>

namespace synth {

class Noise {
public:
    explicit Noise(std::uint64_t seed) : state_(seed) {}

    // splitmix64: tiny, fast, and good enough that no pattern is audible.
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [-1, 1).
    double bipolar() { return static_cast<double>(next() >> 11) * (2.0 / 9007199254740992.0) - 1.0; }

private:
    std::uint64_t state_;
};

} // namespace synth
