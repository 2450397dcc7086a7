// 2-vector: screen points, UI positions, joystick values.
#pragma once
#include "engine/math/Mathf.h"

namespace engine {

// Provides 2D vector arithmetic as small value operations, with lengths, angles and bounded
// movement built on top. The functions that divide by a length guard against zero, so a zero
// vector yields a usable result instead of NaN. Angles are in degrees.
struct Vector2 {
  float x = 0, y = 0;

  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

  static constexpr Vector2 zero() { return {0, 0}; }
  static constexpr Vector2 one() { return {1, 1}; }
  static constexpr Vector2 up() { return {0, 1}; }
  static constexpr Vector2 right() { return {1, 0}; }

  float magnitude() const { return std::sqrt(x * x + y * y); }
  float sqrMagnitude() const { return x * x + y * y; }
  // Vectors no longer than 1e-5 become zero, so a caller can test for having no direction.
  Vector2 normalized() const {
    float m = magnitude();
    return m > 1e-5f ? Vector2(x / m, y / m) : Vector2();
  }

  Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  Vector2 operator-() const { return {-x, -y}; }
  Vector2 operator*(float s) const { return {x * s, y * s}; }
  Vector2 operator/(float s) const { return {x / s, y / s}; }
  Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
  Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
  Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
  // The limit is on squared distance: points closer than 1e-5 are equal.
  bool operator==(const Vector2& o) const { return (*this - o).sqrMagnitude() < 1e-10f; }

  static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
  static Vector2 Lerp(Vector2 a, Vector2 b, float t) { t = Mathf::Clamp01(t); return a + (b - a) * t; }
  static Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
  static Vector2 ClampMagnitude(Vector2 v, float maxLength) {
    float m = v.magnitude();
    // A zero vector takes the second path for a non-negative limit, which avoids 0/0.
    return m > maxLength ? v * (maxLength / m) : v;
  }
  static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDelta) {
    Vector2 d = target - current;
    float m = d.magnitude();
    // Returns the exact target on arrival. The separate zero test covers a negative maxDelta,
    // where d / m would otherwise divide by zero.
    return (m <= maxDelta || m == 0.f) ? target : current + d / m * maxDelta;
  }
  // Unsigned angle in degrees.
  static float Angle(Vector2 a, Vector2 b) {
    float d = std::sqrt(a.sqrMagnitude() * b.sqrMagnitude());
    if (d < 1e-15f) return 0.f;
    // Rounding can push the ratio for parallel vectors slightly past 1, where acos returns NaN.
    return std::acos(Mathf::Clamp(Dot(a, b) / d, -1.f, 1.f)) * Mathf::Rad2Deg;
  }
  // Positive is counter-clockwise with y up: from right to up is +90.
  static float SignedAngle(Vector2 a, Vector2 b) { return Angle(a, b) * Mathf::Sign(a.x * b.y - a.y * b.x); }
};

inline Vector2 operator*(float s, Vector2 v) { return v * s; }

}  // namespace engine
