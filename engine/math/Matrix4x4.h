// Column-major 4x4 matrix for transforms and cameras (glm does the arithmetic).
#pragma once
#include "engine/math/Quaternion.h"

namespace engine {

// Stores a transform or projection as sixteen floats, starting as identity. The factories fill a
// matrix, products chain them with the right-hand one applied first, and the Multiply functions
// carry points or directions through the result. Translation sits in the last column.
struct Matrix4x4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};  // m[col * 4 + row]

  static Matrix4x4 identity() { return {}; }
  static Matrix4x4 TRS(const Vector3& t, const Quaternion& r, const Vector3& s);
  static Matrix4x4 Translate(const Vector3& t) { return TRS(t, Quaternion::identity(), Vector3::one()); }
  static Matrix4x4 Scale(const Vector3& s) { return TRS(Vector3(), Quaternion::identity(), s); }
  static Matrix4x4 Perspective(float fovYDegrees, float aspect, float zNear, float zFar);
  static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);

  float operator()(int row, int col) const { return m[col * 4 + row]; }
  // Arguments are row then column, the reverse of the storage order: (0, 3) is m[12], the x
  // translation.
  float& operator()(int row, int col) { return m[col * 4 + row]; }

  Matrix4x4 operator*(const Matrix4x4& o) const;
  Vector4 operator*(const Vector4& v) const;
  Matrix4x4 inverse() const;
  Vector3 MultiplyPoint(const Vector3& p) const;      // with perspective divide
  Vector3 MultiplyPoint3x4(const Vector3& p) const;   // affine only
  Vector3 MultiplyVector(const Vector3& v) const;
  // This is also where the matrix sends the local origin, provided its last row is 0, 0, 0, 1.
  Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }
};

}  // namespace engine
