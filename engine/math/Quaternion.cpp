/*
 * Creates rotations from axes, Euler angles and directions, blends between them and converts back
 * to Euler angles. A quaternion and its negation describe the same rotation, so the comparing and
 * blending functions check the sign of the dot product to take the shorter arc. Most results pass
 * through normalized(), which stops rounding error from building up.
 */
#include "engine/math/Quaternion.h"

namespace engine {

Quaternion Quaternion::AngleAxis(float degrees, const Vector3& axis) {
  Vector3 n = axis.normalized();
  // A quaternion stores half the angle: 90 degrees about an axis gives sin and cos of 45.
  float h = degrees * Mathf::Deg2Rad * 0.5f;
  float s = std::sin(h);
  return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quaternion Quaternion::Euler(float ex, float ey, float ez) {
  // z first, then x, then y: q = qy * qx * qz.
  return AngleAxis(ey, Vector3::up()) * AngleAxis(ex, Vector3::right()) * AngleAxis(ez, Vector3::forward());
}

Quaternion Quaternion::normalized() const {
  float m = std::sqrt(x * x + y * y + z * z + w * w);
  // Too short to divide by reliably, so it falls back to no rotation.
  if (m < 1e-12f) return identity();
  return {x / m, y / m, z / m, w / m};
}

// Builds three perpendicular unit axes from the directions, then converts that rotation matrix to
// a quaternion.
Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
  Vector3 f = forward.normalized();
  // normalized() returns zero for a very short vector, which has no direction to face.
  if (f.sqrMagnitude() < 1e-10f) return identity();
  Vector3 r = Vector3::Cross(up, f);
  if (r.sqrMagnitude() < 1e-10f) {
    // Forward parallel to up: pick any perpendicular right.
    r = Vector3::Cross(std::fabs(f.y) < 0.9f ? Vector3::up() : Vector3::forward(), f);
  }
  r = r.normalized();
  // f and r are perpendicular unit vectors, so u needs no normalizing.
  Vector3 u = Vector3::Cross(f, r);
  // Columns of the rotation matrix: r, u, f.
  float m00 = r.x, m01 = u.x, m02 = f.x;
  float m10 = r.y, m11 = u.y, m12 = f.y;
  float m20 = r.z, m21 = u.z, m22 = f.z;
  float trace = m00 + m11 + m22;
  Quaternion q;
  // Each branch solves first for a component that is large enough to divide by, which keeps s away
  // from zero. Facing -z with up as +y gives m00 = -1, m11 = 1, m22 = -1: the trace is -1, the m11
  // branch gets s = 4, and y comes out as 1, a half turn about y.
  if (trace > 0.f) {
    float s = std::sqrt(trace + 1.f) * 2.f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.f + m00 - m11 - m22) * 2.f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.f + m11 - m00 - m22) * 2.f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.f + m22 - m00 - m11) * 2.f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.normalized();
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
  Vector3 a = from.normalized(), b = to.normalized();
  float d = Vector3::Dot(a, b);
  if (d > 1.f - 1e-6f) return identity();
  // Opposite vectors have no usable cross product, and a half turn about any perpendicular axis
  // will do. Right is tried first, then up in case a lies along right.
  if (d < -1.f + 1e-6f) {
    Vector3 axis = Vector3::Cross(Vector3::right(), a);
    if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
    return AngleAxis(180.f, axis);
  }
  Vector3 c = Vector3::Cross(a, b);
  // The cross product has length sin and the last term is 1 + cos, which are in the ratio of the
  // half-angle's sine and cosine. Normalizing therefore gives the rotation without trigonometry.
  return Quaternion(c.x, c.y, c.z, 1.f + d).normalized();
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
  float d = std::min(std::fabs(Dot(a, b)), 1.f);
  // Differences below roughly 0.16 degrees are reported as zero, where acos loses precision.
  return d > 1.f - 1e-6f ? 0.f : std::acos(d) * 2.f * Mathf::Rad2Deg;
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& bIn, float t) {
  Quaternion b = bIn;
  float d = Dot(a, b);
  // A negative dot means the long way round; negating b keeps the rotation but shortens the path.
  if (d < 0.f) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // For nearly equal rotations sin(theta) approaches zero and the division below would be
  // unstable, so a normalized straight blend stands in.
  if (d > 0.9995f) {
    return Quaternion(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t)
        .normalized();
  }
  float theta = std::acos(d);
  float s = std::sin(theta);
  float wa = std::sin((1.f - t) * theta) / s, wb = std::sin(t * theta) / s;
  return Quaternion(a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb).normalized();
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
  return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& bIn, float t) {
  t = Mathf::Clamp01(t);
  // Same sign flip as in SlerpUnclamped, for the shorter arc.
  Quaternion b = Dot(a, bIn) < 0.f ? Quaternion(-bIn.x, -bIn.y, -bIn.z, -bIn.w) : bIn;
  return Quaternion(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t)
      .normalized();
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
  float angle = Angle(from, to);
  // Also prevents dividing by zero below.
  if (angle == 0.f) return to;
  // With 90 degrees to go and a limit of 30, t is 1/3; the cap at 1 prevents overshoot.
  return SlerpUnclamped(from, to, std::min(1.f, maxDegrees / angle));
}

Vector3 Quaternion::eulerAngles() const {
  // Inverse of q = qy * qx * qz. Matrix elements of the rotation:
  Quaternion q = normalized();
  float m12 = 2.f * (q.y * q.z - q.w * q.x);
  // In this rotation order the element equals -sin(x). The clamp keeps rounding from pushing asin
  // out of its domain.
  float sx = Mathf::Clamp(-m12, -1.f, 1.f);
  float ex, ey, ez;
  ex = std::asin(sx);
  // Near 90 degrees of pitch, y and z turn about the same line and cannot be told apart. The other
  // branch gives the whole turn to y and sets z to 0.
  if (std::fabs(sx) < 0.9999f) {
    float m02 = 2.f * (q.x * q.z + q.w * q.y);
    float m22 = 1.f - 2.f * (q.x * q.x + q.y * q.y);
    float m10 = 2.f * (q.x * q.y + q.w * q.z);
    float m11 = 1.f - 2.f * (q.x * q.x + q.z * q.z);
    ey = std::atan2(m02, m22);
    ez = std::atan2(m10, m11);
  } else {
    float m20 = 2.f * (q.x * q.z - q.w * q.y);
    float m00 = 1.f - 2.f * (q.y * q.y + q.z * q.z);
    ey = std::atan2(-m20, m00);
    ez = 0.f;
  }
  auto wrap = [](float rad) {
    float d = rad * Mathf::Rad2Deg;
    d = std::fmod(d, 360.f);
    // fmod keeps the sign, so -90 becomes 270 here.
    if (d < 0.f) d += 360.f;
    // Values a hair under a full turn are rounding noise around 0.
    if (d >= 359.9999f) d = 0.f;
    return d;
  };
  return {wrap(ex), wrap(ey), wrap(ez)};
}

}  // namespace engine
