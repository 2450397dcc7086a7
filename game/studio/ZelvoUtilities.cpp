/*
 * Stateless arithmetic on numbers, vectors and boxes. The two bounds transforms take the same
 * path: GetCorners lists the box's corners with the help of Times, each corner goes through the
 * transform, and a new axis-aligned box is grown around the results.
 */
#include "game/studio/ZelvoUtilities.h"

#include "engine/core/Transform.h"

namespace ZelvoGames {

// The input's share of its own range is scaled to the target range: 5 in 0..10 onto 100..200 gives
// 0.5 * 100 + 100 = 150. fromMin and fromMax must differ, because their difference is the divisor.
float ZelvoUtilities::Remap(float from, float fromMin, float fromMax, float toMin, float toMax) {
  return (from - fromMin) / (fromMax - fromMin) * (toMax - toMin) + toMin;
}

std::string ZelvoUtilities::Zerotize(int level) {
  // Negative numbers are below 10 too, so they get both zeros ("00-3"), as the analytics names always had.
  if (level < 10) return "00" + std::to_string(level);
  if (level < 100) return "0" + std::to_string(level);
  return std::to_string(level);
}

std::vector<engine::Vector3> ZelvoUtilities::GetCorners(const engine::Bounds& bounds, bool includePosition) {
  const engine::Vector3 origin = includePosition ? bounds.center : engine::Vector3(0, 0, 0);
  std::vector<engine::Vector3> corners;
  corners.reserve(8);
  for (int i = -1; i <= 1; i += 2) {
    for (int j = -1; j <= 1; j += 2) {
      for (int k = -1; k <= 1; k += 2) {
        corners.push_back(origin + Times(bounds.extents, engine::Vector3(float(i), float(j), float(k))));
      }
    }
  }
  return corners;
}

engine::Vector3 ZelvoUtilities::Times(const engine::Vector3& a, const engine::Vector3& b) {
  return {a.x * b.x, a.y * b.y, a.z * b.z};
}

engine::Bounds ZelvoUtilities::TransformBounds(const engine::Transform& transform, const engine::Bounds& bounds) {
  // The result starts as a point at the moved centre, which lies among the moved corners, so it
  // adds no extra size. Starting at the world origin would stretch the box to there.
  engine::Bounds out(transform.TransformPoint(bounds.center), engine::Vector3(0, 0, 0));
  // All the corners are needed because a rotation changes which ones lie outermost: a 2 by 2
  // square turned 45 degrees about z gets a box about 2.83 wide.
  for (const engine::Vector3& c : GetCorners(bounds, true)) out.Encapsulate(transform.TransformPoint(c));
  return out;
}

engine::Bounds ZelvoUtilities::InverseTransformBounds(const engine::Transform& transform,
                                                      const engine::Bounds& bounds) {
  engine::Bounds out(transform.InverseTransformPoint(bounds.center), engine::Vector3(0, 0, 0));
  for (const engine::Vector3& c : GetCorners(bounds, true)) out.Encapsulate(transform.InverseTransformPoint(c));
  return out;
}

}  // namespace ZelvoGames
