// Whole-number arithmetic that stops at the ends of int instead of overflowing: stored and content values
// (a balance, a level number, a reward) may sit anywhere in the range, and a wrapped sum would pay or show
// a negative amount.
#pragma once
#include <algorithm>
#include <cstdint>
#include <limits>

namespace saturating {

inline int Clamp(std::int64_t v) {
  return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
inline int Add(int a, int b) { return Clamp(static_cast<std::int64_t>(a) + b); }
inline int Sub(int a, int b) { return Clamp(static_cast<std::int64_t>(a) - b); }
inline int Mul(int a, int b) { return Clamp(static_cast<std::int64_t>(a) * b); }

}  // namespace saturating
