// Comparisons of real values. Values closer than kTolerance count as equal, so an opacity
// raised by 0.05 twenty times is exactly 1 and fifty steps of 0.2 are exactly 10. The tolerance
// lies far below the smallest step the game uses (0.01).
#pragma once

#include <cmath>

namespace eng {

inline constexpr double kTolerance = 1e-7;

inline bool req(double a, double b) { return std::fabs(a - b) < kTolerance; }
inline bool rne(double a, double b) { return !req(a, b); }
inline bool rlt(double a, double b) { return a < b && !req(a, b); }
inline bool rgt(double a, double b) { return a > b && !req(a, b); }
inline bool rle(double a, double b) { return a < b || req(a, b); }
inline bool rge(double a, double b) { return a > b || req(a, b); }

inline double clamp(double v, double lo, double hi) { return v < lo ? lo : (v > hi ? hi : v); }
// Rounds halves away from zero.
inline double round_half(double v) { return std::round(v); }
// The sign of v: -1, 0 or 1 (0 within the tolerance).
inline double sign(double v) { return req(v, 0) ? 0 : (v < 0 ? -1 : 1); }

} // namespace eng
