/*
 * Evaluates a curve through keyframes with cubic Hermite interpolation, holding the end values
 * outside the key range. The binary searches in AddKey and Evaluate rely on keys being sorted by
 * time.
 */
#include "engine/math/AnimationCurve.h"

#include <algorithm>

namespace engine {

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  // From (0, 0) to (2, 10) the slope is 5, and Evaluate(1) gives 5.
  float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.f;
  return AnimationCurve({{t0, v0, 0, slope}, {t1, v1, slope, 0}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

void AnimationCurve::AddKey(float time, float value) {
  Keyframe k{time, value, 0, 0};
  auto it = std::lower_bound(keys.begin(), keys.end(), time, [](const Keyframe& a, float t) { return a.time < t; });
  size_t i = static_cast<size_t>(it - keys.begin());
  keys.insert(it, k);
  // Visits the new key and both neighbours, whose slopes it may change. Inner keys take the slope
  // between their neighbours: (0, 0), (1, 5), (2, 4) gives the middle one 2.
  for (size_t j = (i > 0 ? i - 1 : 0); j < std::min(keys.size(), i + 2); ++j) {
    if (j == 0 || j + 1 >= keys.size()) continue;
    float s = (keys[j + 1].value - keys[j - 1].value) / (keys[j + 1].time - keys[j - 1].time);
    keys[j].inTangent = keys[j].outTangent = s;
  }
}

float AnimationCurve::Evaluate(float t) const {
  if (keys.empty()) return 0.f;
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
  const Keyframe& b = *it;
  const Keyframe& a = *(it - 1);
  float dt = b.time - a.time;
  if (dt <= 0.f) return b.value;
  float s = (t - a.time) / dt;
  float s2 = s * s, s3 = s2 * s;
  float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
  // Tangents are slopes per unit of time; dt scales them to the 0..1 range of s.
  return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace engine
