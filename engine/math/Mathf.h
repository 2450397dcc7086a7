// Scalar helpers in the game's vocabulary: clamps, lerps, angles in degrees, noise.
#pragma once
#include <algorithm>
#include <cmath>

namespace engine {

// Collects stateless scalar functions that the vector, colour and quaternion types build on.
// Clamp01 bounds the interpolation factors, and Repeat is the base for PingPong and for the angle
// functions, which work in degrees and take the shorter way round.
struct Mathf {
  static constexpr float PI = 3.14159265358979f;
  static constexpr float Deg2Rad = PI / 180.f;
  static constexpr float Rad2Deg = 180.f / PI;
  static constexpr float Epsilon = 1.17549435e-38f;
  static constexpr float Infinity = INFINITY;

  // A NaN fails both comparisons and comes back unchanged.
  static float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
  static int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
  static float Clamp01(float v) { return Clamp(v, 0.f, 1.f); }
  static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
  static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
  // 0 when a == b, as the game expects.
  static float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.f; }
  // Returns the target itself once within reach, so repeated calls settle on it exactly. A
  // negative maxDelta moves away from it.
  static float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
  }
  static bool Approximately(float a, float b) {
    // The tolerance grows with the values, about 0.001 at 1000; the Epsilon term lets two zeros
    // pass the strict comparison.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.f);
  }
  // Zero counts as positive.
  static float Sign(float v) { return v >= 0.f ? 1.f : -1.f; }
  // Floor, not truncation, wraps negatives upward: Repeat(-30, 360) is 330. The clamp absorbs
  // rounding error.
  static float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.f, length); }
  static float PingPong(float t, float length) {
    t = Repeat(t, length * 2.f);
    // A triangle wave: PingPong(5, 3) gives 3 - |5 - 3| = 1.
    return length - std::fabs(t - length);
  }
  // Shortest signed difference between two angles in degrees.
  static float DeltaAngle(float current, float target) {
    float d = Repeat(target - current, 360.f);
    // From 350 to 10, d is 20; from 10 to 350 it is 340, which becomes -20.
    return d > 180.f ? d - 360.f : d;
  }
  // The result is not wrapped: 350 towards 10 reaches 370 at t = 1.
  static float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
  static float MoveTowardsAngle(float current, float target, float maxDelta) {
    float d = DeltaAngle(current, target);
    if (-maxDelta < d && d < maxDelta) return target;
    // Aims at current + d, not target, to go the short way: 350 towards 10 by 5 gives 355.
    return MoveTowards(current, current + d, maxDelta);
  }
  static float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    // The cubic 3t² - 2t³ is flat at both ends; t = 0.25 gives about 0.156.
    t = -2.f * t * t * t + 3.f * t * t;
    return to * t + from * (1.f - t);
  }
  static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                          float maxSpeed = INFINITY);
  // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
  static int RoundToInt(float v) { return static_cast<int>(std::lround(v)); }
  // A bare cast would truncate towards zero; floor first makes -0.5 give -1.
  static int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
  static int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
  // Smooth 2D noise in 0..1, stable for the same inputs.
  static float PerlinNoise(float x, float y);
};

}  // namespace engine
