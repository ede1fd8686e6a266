// The game's random source: xoshiro256** seeded through splitmix64, so a seed gives the same
// numbers on every machine and compiler (the standard distributions do not promise that).
#pragma once

#include <cstdint>

namespace plat {

class Rng {
public:
    explicit Rng(std::uint64_t seed = 1) { reseed(seed); }
    void reseed(std::uint64_t seed);
    std::uint64_t next();
    // Uniform real in [0, max).
    double real(double max);
    // Uniform real in [lo, hi).
    double range(double lo, double hi) { return lo + real(hi - lo); }
    // Uniform whole number in [0, max_inclusive].
    long whole(long max_inclusive);
    std::uint64_t seed() const { return seed_; }

private:
    std::uint64_t s_[4] = {};
    std::uint64_t seed_ = 1;
};

} // namespace plat
