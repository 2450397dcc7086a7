// 3-vector in the game's frame: y up, +z forward, +x right (left-handed).
#pragma once
#include "engine/math/Vector2.h"

namespace engine {

// Supplies the 3D vector used for positions, directions and scales, and a plain four-component
// companion for matrix work. Operations return new values, apart from Normalize, the compound
// assignments, the writable index and the velocity argument of SmoothDamp. Near-zero lengths are
// handled explicitly in normalizing, projecting and measuring angles, so those give zero rather
// than NaN.
struct Vector3 {
  float x = 0, y = 0, z = 0;

  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  // Lets 2D positions be written without a depth; z is 0.
  constexpr Vector3(float x_, float y_) : x(x_), y(y_), z(0) {}
  constexpr explicit Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}
  // Explicit, so that dropping z has to be spelled out at the call.
  explicit operator Vector2() const { return {x, y}; }

  static constexpr Vector3 zero() { return {0, 0, 0}; }
  static constexpr Vector3 one() { return {1, 1, 1}; }
  static constexpr Vector3 up() { return {0, 1, 0}; }
  static constexpr Vector3 down() { return {0, -1, 0}; }
  static constexpr Vector3 forward() { return {0, 0, 1}; }
  static constexpr Vector3 back() { return {0, 0, -1}; }
  static constexpr Vector3 right() { return {1, 0, 0}; }
  static constexpr Vector3 left() { return {-1, 0, 0}; }

  // Valid indices are 0 to 2; there is no range check, and other values read z.
  float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
  float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }

  float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  float sqrMagnitude() const { return x * x + y * y + z * z; }
  // A length of 1e-5 or less gives the zero vector, which LookRotation relies on to detect a
  // missing direction.
  Vector3 normalized() const {
    float m = magnitude();
    return m > 1e-5f ? Vector3(x / m, y / m, z / m) : Vector3();
  }
  void Normalize() { *this = normalized(); }

  Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
  Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
  Vector3 operator-() const { return {-x, -y, -z}; }
  Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vector3& operator+=(const Vector3& o) { x += o.x; y += o.y; z += o.z; return *this; }
  Vector3& operator-=(const Vector3& o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
  Vector3& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }
  // Equal within a tiny tolerance, as game code compares positions.
  bool operator==(const Vector3& o) const { return (*this - o).sqrMagnitude() < 1e-10f; }
  bool operator!=(const Vector3& o) const { return !(*this == o); }

  static float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // Order matters: up cross forward is right, and swapping the arguments flips the sign.
  static Vector3 Cross(const Vector3& a, const Vector3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static float Distance(const Vector3& a, const Vector3& b) { return (a - b).magnitude(); }
  static Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
  // t outside 0..1 extrapolates: 1.5 goes half the distance beyond b.
  static Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
  static Vector3 Scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  // Works per component, so the result may be neither input: (1, 5, 0) and (3, 2, 0) give (1, 2,
  // 0). Bounds uses this and Max to grow and clamp.
  static Vector3 Min(const Vector3& a, const Vector3& b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
  }
  static Vector3 Max(const Vector3& a, const Vector3& b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
  }
  // Keeps the direction and shortens the vector only when it exceeds the limit.
  static Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
    float m = v.magnitude();
    return m > maxLength ? v * (maxLength / m) : v;
  }
  static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
    Vector3 d = target - current;
    float m = d.magnitude();
    // Landing on the target exactly lets callers compare against it to detect arrival.
    return (m <= maxDelta || m == 0.f) ? target : current + d / m * maxDelta;
  }
  static Vector3 Project(const Vector3& v, const Vector3& onNormal) {
    float s = onNormal.sqrMagnitude();
    // Dividing by the squared length means onNormal need not be a unit vector. A near-zero normal
    // gives zero, so ProjectOnPlane then returns v unchanged.
    return s < 1e-15f ? Vector3() : onNormal * (Dot(v, onNormal) / s);
  }
  static Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) { return v - Project(v, planeNormal); }
  // The normal must have unit length: (1, -1, 0) against up has dot -1 and becomes (1, 1, 0).
  static Vector3 Reflect(const Vector3& dir, const Vector3& normal) { return dir - normal * (2.f * Dot(normal, dir)); }
  // Unsigned angle in degrees.
  static float Angle(const Vector3& a, const Vector3& b) {
    float d = std::sqrt(a.sqrMagnitude() * b.sqrMagnitude());
    // An angle with a zero vector is undefined; 0 is returned instead of dividing by it.
    if (d < 1e-15f) return 0.f;
    return std::acos(Mathf::Clamp(Dot(a, b) / d, -1.f, 1.f)) * Mathf::Rad2Deg;
  }
  // The sign tells whether the turn agrees with axis: forward to right about up is +90, and the
  // reverse is -90. If the cross product is perpendicular to axis, the sign is positive.
  static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
  }
  // Runs the scalar version separately on x, y and z with no speed limit. The caller must keep
  // velocity between calls, since it carries the motion from one step to the next.
  static Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                            float deltaTime) {
    return {Mathf::SmoothDamp(current.x, target.x, velocity.x, smoothTime, deltaTime),
            Mathf::SmoothDamp(current.y, target.y, velocity.y, smoothTime, deltaTime),
            Mathf::SmoothDamp(current.z, target.z, velocity.z, smoothTime, deltaTime)};
  }
};

// Allows the scalar to be written first.
inline Vector3 operator*(float s, const Vector3& v) { return v * s; }

// w starts at 0, which cancels a matrix's translation; MultiplyPoint passes 1 so that points are
// moved by it.
struct Vector4 {
  float x = 0, y = 0, z = 0, w = 0;
  constexpr Vector4() = default;
  constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
};

}  // namespace engine
