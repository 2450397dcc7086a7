/*
 * Evaluates Catmull-Rom curves and samples them into polylines. Subdivide turns a per-segment
 * count into a total for SampleCatmullRom, which spreads that many parameters over the whole curve
 * and has At pick the segment for each.
 */
#include "engine/tube/Spline.h"

#include <algorithm>
#include <cmath>

namespace engine {

Vector3 Spline::CatmullRom(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float t) {
  float t2 = t * t, t3 = t2 * t;
  return (p1 * 2.f + (p2 - p0) * t + (p0 * 2.f - p1 * 5.f + p2 * 4.f - p3) * t2 + (p3 - p0 + (p1 - p2) * 3.f) * t3) *
         0.5f;
}

namespace {
// The curve at global parameter u in 0..segments; end points mirrored so the ends keep their direction.
Vector3 At(const std::vector<Vector3>& c, float u) {
  int segs = static_cast<int>(c.size()) - 1;
  // The clamp puts the curve's end in the last segment: with 3 segments, u = 3 gives i = 2 and t =
  // 1.
  int i = std::clamp(static_cast<int>(std::floor(u)), 0, segs - 1);
  float t = u - static_cast<float>(i);
  const Vector3& p1 = c[static_cast<size_t>(i)];
  const Vector3& p2 = c[static_cast<size_t>(i + 1)];
  // With only two controls at x = 0 and 1, the mirrored neighbours are -1 and 2, which gives a
  // straight line.
  Vector3 p0 = i > 0 ? c[static_cast<size_t>(i - 1)] : p1 * 2.f - p2;
  Vector3 p3 = i + 2 <= segs ? c[static_cast<size_t>(i + 2)] : p2 * 2.f - p1;
  return Spline::CatmullRom(p0, p1, p2, p3, t);
}
}  // namespace

std::vector<Vector3> Spline::SampleCatmullRom(const std::vector<Vector3>& controls, int count) {
  if (controls.size() < 2 || count < 2) return controls;
  std::vector<Vector3> out;
  out.reserve(static_cast<size_t>(count));
  float segs = static_cast<float>(controls.size() - 1);
  for (int k = 0; k < count; ++k) {
    float u = segs * static_cast<float>(k) / static_cast<float>(count - 1);
    out.push_back(k == count - 1 ? controls.back() : At(controls, u));
  }
  return out;
}

std::vector<Vector3> Spline::Subdivide(const std::vector<Vector3>& controls, int subdivisions) {
  if (controls.size() < 2 || subdivisions <= 1) return controls;
  // Neighbouring segments share an endpoint: 4 controls in 3 pieces each give 3 * 3 + 1 = 10
  // points.
  int count = static_cast<int>(controls.size() - 1) * subdivisions + 1;
  return SampleCatmullRom(controls, count);
}

}  // namespace engine
