/*
 * One seed is spread over four words of state, which each draw steps forward; real and whole shape
 * the raw 64 bits into their ranges.
 */
#include "platform/rng.hpp"

#include <cmath>

namespace plat {

namespace {
std::uint64_t splitmix(std::uint64_t& s) {
    std::uint64_t z = (s += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
// k must be 1 to 63, since a shift by 64 is undefined.
std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
} // namespace

void Rng::reseed(std::uint64_t seed) {
    seed_ = seed;
    std::uint64_t s = seed;
    // splitmix advances s and mixes it one-to-one, so the four words differ and even seed 0 avoids
    // the all-zero state, which would yield only zeros.
    for (auto& w : s_) w = splitmix(s);
}

std::uint64_t Rng::next() {
    const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
    const std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 45);
    return result;
}

double Rng::real(double max) {
    // 53 random bits make a uniform double in [0, 1).
    double unit = static_cast<double>(next() >> 11) * 0x1.0p-53;
    return unit * max;
}

long Rng::whole(long max_inclusive) {
    // Returns without a draw, so the sequence does not move on.
    if (max_inclusive <= 0) return 0;
    const std::uint64_t span = static_cast<std::uint64_t>(max_inclusive) + 1;
    // Rejection keeps every value equally likely.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    // For a span of 10, UINT64_MAX % 10 is 5, so the top six values are drawn again.
    std::uint64_t r;
    do r = next();
    while (r >= limit);
    return static_cast<long>(r % span);
}

} // namespace plat
