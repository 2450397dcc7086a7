// Smooth curves through control points (Catmull-Rom), sampled into polylines for tubes and strokes.
#pragma once
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

struct Spline {
  // `count` points evenly spaced in curve parameter, through every control point's segment, starting at the
  // first and ending at the last control point exactly. Fewer than 2 controls or count < 2: the controls.
  static std::vector<Vector3> SampleCatmullRom(const std::vector<Vector3>& controls, int count);
  // Each segment divided into `subdivisions` pieces (1: the controls as they are).
  static std::vector<Vector3> Subdivide(const std::vector<Vector3>& controls, int subdivisions);
  // The point at t in 0..1 of the segment p1 -> p2 with neighbours p0 and p3 (uniform Catmull-Rom).
  static Vector3 CatmullRom(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float t);
};

}  // namespace engine
