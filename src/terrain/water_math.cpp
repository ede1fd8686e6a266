// The two small routines behind the water's surface: the spring step and the smoothing.
#include <cmath>
#include <numbers>

#include "terrain/water.hpp"

namespace terrain {

std::pair<double, double> numeric_springing(double x, double v, double target, double damping_ratio,
                                            double frequency, double time, double fps) {
    // No frame rate or no time scale means no time passes: the node stays as it is rather
    // than flying off on a division by zero.
    if (!(fps > 0) || !(time > 0)) return {x, v};
    const double h = time / fps;
    const double w = 2 * std::numbers::pi * frequency;
    const double v_per_second = v * fps / time;
    const double d = 1 + 2 * h * damping_ratio * w + h * h * w * w;
    const double new_x = ((1 + 2 * h * damping_ratio * w) * x + h * v_per_second + h * h * w * w * target) / d;
    const double new_v_per_second = (v_per_second + h * w * w * (target - x)) / d;
    return {new_x, new_v_per_second * time / fps};
}

Spring::Spring(double damping_ratio, double frequency, double time, double fps)
    : still_(!(fps > 0) || !(time > 0)), fps_(fps), time_(time), h_(0), near_(0), hww_(0), hhww_(0), d_(1) {
    if (still_) return; // no time passes: nothing to divide by
    // Every product is formed in the order numeric_springing forms it, so the numbers agree.
    h_ = time / fps;
    const double w = 2 * std::numbers::pi * frequency;
    near_ = 1 + 2 * h_ * damping_ratio * w;
    hww_ = h_ * w * w;
    hhww_ = h_ * h_ * w * w;
    d_ = 1 + 2 * h_ * damping_ratio * w + h_ * h_ * w * w;
}

std::pair<double, double> Spring::step(double x, double v, double target) const {
    if (still_) return {x, v};
    const double v_per_second = v * fps_ / time_;
    const double new_x = (near_ * x + h_ * v_per_second + hhww_ * target) / d_;
    const double new_v_per_second = (v_per_second + hww_ * (target - x)) / d_;
    return {new_x, new_v_per_second * time_ / fps_};
}

std::vector<double> array_smooth_1d(const std::vector<double>& list, int radius) {
    const long r = radius > 0 ? radius : 0;
    const long n = static_cast<long>(list.size());
    std::vector<double> out(list.size());
    auto number_at = [&](long j) { return j >= 0 && j < n && !std::isnan(list[static_cast<std::size_t>(j)]); };
    for (long i = n - 1; i >= 0; --i) {
        const double here = list[static_cast<std::size_t>(i)];
        if (std::isnan(here)) {
            out[static_cast<std::size_t>(i)] = here;
            continue;
        }
        double sum = here;
        for (long k = 1; k <= r; ++k) {
            if (number_at(i - k)) sum += list[static_cast<std::size_t>(i - k)];
            if (number_at(i + k)) sum += list[static_cast<std::size_t>(i + k)];
        }
        // The ends keep the full divisor, so a wave loses a little of itself at the banks.
        out[static_cast<std::size_t>(i)] = sum / static_cast<double>(1 + 2 * r);
    }
    return out;
}

} // namespace terrain
