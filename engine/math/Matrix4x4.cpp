/*
 * Builds transform and projection matrices and applies them to points and directions. Products and
 * inverses go through glm, whose matrices are column-major like m, so the sixteen floats are
 * copied across without a transpose. Applying a matrix to a vector is written out by hand and
 * needs no conversion.
 */
#include "engine/math/Matrix4x4.h"

#include <cstring>
#include <glm/glm.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace engine {
namespace {
glm::mat4 ToGlm(const Matrix4x4& a) { return glm::make_mat4(a.m); }
Matrix4x4 FromGlm(const glm::mat4& g) {
  Matrix4x4 r;
  std::memcpy(r.m, glm::value_ptr(g), sizeof r.m);
  return r;
}
}  // namespace

// Scale acts first, then rotation, then translation. The first three columns are the rotated axes,
// each multiplied by its own scale, and the fourth is the position. The formulas assume q has unit
// length.
Matrix4x4 Matrix4x4::TRS(const Vector3& t, const Quaternion& q, const Vector3& s) {
  float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  Matrix4x4 r;
  r.m[0] = (1 - 2 * (yy + zz)) * s.x;
  r.m[1] = 2 * (xy + wz) * s.x;
  r.m[2] = 2 * (xz - wy) * s.x;
  r.m[3] = 0;
  r.m[4] = 2 * (xy - wz) * s.y;
  r.m[5] = (1 - 2 * (xx + zz)) * s.y;
  r.m[6] = 2 * (yz + wx) * s.y;
  r.m[7] = 0;
  r.m[8] = 2 * (xz + wy) * s.z;
  r.m[9] = 2 * (yz - wx) * s.z;
  r.m[10] = (1 - 2 * (xx + yy)) * s.z;
  r.m[11] = 0;
  r.m[12] = t.x;
  r.m[13] = t.y;
  r.m[14] = t.z;
  r.m[15] = 1;
  return r;
}

// Left-handed view space (+z into the screen) to OpenGL clip space.
Matrix4x4 Matrix4x4::Perspective(float fovY, float aspect, float n, float f) {
  // Cotangent of half the vertical angle: 90 degrees gives 1.
  float t = 1.f / std::tan(fovY * Mathf::Deg2Rad * 0.5f);
  Matrix4x4 r;
  // A new matrix starts as identity; without clearing, the 1 left at (3, 3) would be added to w.
  std::memset(r.m, 0, sizeof r.m);
  r(0, 0) = t / aspect;
  r(1, 1) = t;
  r(2, 2) = (f + n) / (f - n);
  // With the next entry, this sends z = n to -1 and z = f to 1 after the divide by w.
  r(2, 3) = -2.f * f * n / (f - n);
  // Copies view z into w, which makes distant points shrink in the divide.
  r(3, 2) = 1.f;
  return r;
}

// Maps the given box to -1..1 on the three axes. The identity's last row is kept, so w stays 1 and
// there is no perspective.
Matrix4x4 Matrix4x4::Ortho(float l, float rt, float b, float t, float n, float f) {
  Matrix4x4 r;
  r(0, 0) = 2.f / (rt - l);
  r(1, 1) = 2.f / (t - b);
  r(2, 2) = 2.f / (f - n);
  r(0, 3) = -(rt + l) / (rt - l);
  r(1, 3) = -(t + b) / (t - b);
  r(2, 3) = -(f + n) / (f - n);
  return r;
}

// The right-hand matrix acts first on a vector.
Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const { return FromGlm(ToGlm(*this) * ToGlm(o)); }

Vector4 Matrix4x4::operator*(const Vector4& v) const {
  return {m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12] * v.w, m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13] * v.w,
          m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14] * v.w, m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15] * v.w};
}

Matrix4x4 Matrix4x4::inverse() const { return FromGlm(glm::inverse(ToGlm(*this))); }

Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
  Vector4 r = *this * Vector4(p.x, p.y, p.z, 1.f);
  // Avoids dividing by zero for points on the plane where w vanishes.
  float w = std::fabs(r.w) > 1e-12f ? r.w : 1e-12f;
  return {r.x / w, r.y / w, r.z / w};
}

// Skips the bottom row and the divide, so it suits matrices whose last row is 0, 0, 0, 1, as TRS
// produces.
Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& p) const {
  return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
          m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

// Leaves out the translation column, since a direction has no position; scale still changes its
// length.
Vector3 Matrix4x4::MultiplyVector(const Vector3& v) const {
  return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
          m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

}  // namespace engine
