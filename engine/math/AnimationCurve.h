// A curve of keyframes with tangents, evaluated by cubic Hermite segments; clamped outside its keys.
#pragma once
#include <vector>

namespace engine {

struct Keyframe {
  float time = 0, value = 0, inTangent = 0, outTangent = 0;
};

class AnimationCurve {
 public:
  std::vector<Keyframe> keys;

  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> k) : keys(std::move(k)) {}
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
  static AnimationCurve Constant(float t0, float t1, float v) { return Linear(t0, v, t1, v); }

  float Evaluate(float time) const;
  int length() const { return static_cast<int>(keys.size()); }
  void AddKey(float time, float value);  // tangents smoothed from neighbours
  bool operator==(const AnimationCurve&) const = default;
};

inline bool operator==(const Keyframe& a, const Keyframe& b) {
  return a.time == b.time && a.value == b.value && a.inTangent == b.inTangent && a.outTangent == b.outTangent;
}

}  // namespace engine
