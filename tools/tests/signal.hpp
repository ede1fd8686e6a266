// Small measurements on rendered samples, shared by the synthesiser tests.
#pragma once

#include <cmath>
#include <cstddef>
#include <vector>

namespace signal_test {

// Upward zero crossings in [from, to): about one per period of a clean tone.
inline int rising_crossings(const std::vector<float>& s, std::size_t from, std::size_t to) {
    int n = 0;
    for (std::size_t i = std::max<std::size_t>(from, 1); i < to && i < s.size(); ++i) {
        if (s[i - 1] < 0 && s[i] >= 0) ++n;
    }
    return n;
}

inline double peak(const std::vector<float>& s, std::size_t from = 0, std::size_t to = static_cast<std::size_t>(-1)) {
    double p = 0;
    for (std::size_t i = from; i < to && i < s.size(); ++i) p = std::max(p, static_cast<double>(std::fabs(s[i])));
    return p;
}

// Energy of the sample-to-sample steps: large for bright, edgy sounds, small for dull ones.
inline double roughness(const std::vector<float>& s) {
    double r = 0;
    for (std::size_t i = 1; i < s.size(); ++i) r += (s[i] - s[i - 1]) * (s[i] - s[i - 1]);
    return r;
}

} // namespace signal_test
