// Numbers about a stretch of sound, for tests that cannot listen: level, loudness in a band, jumps.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <vector>

namespace audioprobe {

inline size_t Clamp(const std::vector<float>& s, long i) {
  return static_cast<size_t>(std::clamp<long>(i, 0, static_cast<long>(s.size())));
}

inline float Rms(const std::vector<float>& s, long begin, long end) {
  const size_t b = Clamp(s, begin), e = Clamp(s, end);
  if (e <= b) return 0.f;
  double sum = 0;
  for (size_t i = b; i < e; ++i) sum += static_cast<double>(s[i]) * s[i];
  return static_cast<float>(std::sqrt(sum / static_cast<double>(e - b)));
}

inline float Peak(const std::vector<float>& s, long begin = 0, long end = -1) {
  const size_t b = Clamp(s, begin), e = end < 0 ? s.size() : Clamp(s, end);
  float p = 0.f;
  for (size_t i = b; i < e; ++i) p = std::max(p, std::abs(s[i]));
  return p;
}

// Amplitude of the `hz` component over [begin, end) (Goertzel, Hann window): a pure sine of amplitude A reads A.
inline float BandLevel(const std::vector<float>& s, int rate, float hz, long begin, long end) {
  const size_t b = Clamp(s, begin), e = Clamp(s, end);
  if (e <= b + 1) return 0.f;
  const double w = 2.0 * std::numbers::pi * hz / rate, coeff = 2.0 * std::cos(w);
  const size_t n = e - b;
  double s1 = 0, s2 = 0, windowSum = 0;
  for (size_t i = 0; i < n; ++i) {
    const double hann = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(n - 1));
    windowSum += hann;
    const double x = s[b + i] * hann + coeff * s1 - s2;
    s2 = s1;
    s1 = x;
  }
  const double power = s1 * s1 + s2 * s2 - coeff * s1 * s2;
  return static_cast<float>(2.0 * std::sqrt(std::max(power, 0.0)) / windowSum);
}

// The loudest of `candidates` over the whole of `s`: a sound's own band.
inline float StrongestOf(const std::vector<float>& s, int rate, const std::vector<float>& candidates) {
  float best = candidates.front(), level = -1.f;
  for (float hz : candidates) {
    const float l = BandLevel(s, rate, hz, 0, static_cast<long>(s.size()));
    if (l > level) level = l, best = hz;
  }
  return best;
}

// The largest step between neighbouring samples: a click shows as a step far above the sound's own.
inline float MaxStep(const std::vector<float>& s, long begin = 0, long end = -1) {
  const size_t b = Clamp(s, begin), e = end < 0 ? s.size() : Clamp(s, end);
  float m = 0.f;
  for (size_t i = b + 1; i < e; ++i) m = std::max(m, std::abs(s[i] - s[i - 1]));
  return m;
}

}  // namespace audioprobe
