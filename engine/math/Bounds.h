// Axis-aligned box: centre and extents (half the size).
#pragma once
#include <array>

#include "engine/math/Vector3.h"

namespace engine {

// Keeps a box as centre and half-size and derives its corners on demand. The queries work from
// min() and max(), while growing a box to hold a point goes through SetMinMax, which turns two
// corners back into centre and extents. A default box is a single point at the origin, so
// encapsulating into it keeps the origin inside; start from a box placed on the first point
// instead.
struct Bounds {
  Vector3 center;
  Vector3 extents;

  constexpr Bounds() = default;
  Bounds(const Vector3& c, const Vector3& size) : center(c), extents(size * 0.5f) {}

  Vector3 size() const { return extents * 2.f; }
  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
  void SetMinMax(const Vector3& lo, const Vector3& hi) {
    extents = (hi - lo) * 0.5f;
    // Uses the extents just computed, so the order matters: lo 2 and hi 6 give extents 2, then
    // centre 4.
    center = lo + extents;
  }
  void Encapsulate(const Vector3& p) { SetMinMax(Vector3::Min(min(), p), Vector3::Max(max(), p)); }
  // Two opposite corners are enough, because the box is axis-aligned.
  void Encapsulate(const Bounds& b) {
    Encapsulate(b.center - b.extents);
    Encapsulate(b.center + b.extents);
  }
  // The amount is added to the full size, so opposite faces move out by half of it.
  void Expand(float amount) { extents += Vector3(amount, amount, amount) * 0.5f; }
  bool Contains(const Vector3& p) const {
    Vector3 lo = min(), hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
  }
  // Inclusive tests: boxes that merely share a face count as intersecting.
  bool Intersects(const Bounds& o) const {
    Vector3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
    return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
  }
  Vector3 ClosestPoint(const Vector3& p) const { return Vector3::Max(min(), Vector3::Min(max(), p)); }
  // Zero for a point inside, since ClosestPoint then returns the point itself.
  float SqrDistance(const Vector3& p) const { return (ClosestPoint(p) - p).sqrMagnitude(); }
  // The eight corners, x varying fastest.
  std::array<Vector3, 8> Corners() const {
    std::array<Vector3, 8> c;
    Vector3 lo = min(), hi = max();
    // Bits 0, 1 and 2 of i pick the high side of x, y and z: i = 5 gives (hi.x, lo.y, hi.z).
    for (int i = 0; i < 8; ++i) c[i] = {(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z};
    return c;
  }
  bool operator==(const Bounds& o) const { return center == o.center && extents == o.extents; }
};

}  // namespace engine
