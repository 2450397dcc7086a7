// The studio's small stateless helpers: remapping, zero-filled level numbers, bounds through transforms.
#pragma once
#include <string>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}

namespace ZelvoGames {

// API
//   Remap(from, fromMin, fromMax, toMin, toMax)   linear, unclamped
//   Zerotize(level)                               "007", "042", "123"; below 10 gets "00", below 100 "0"
//   TransformBounds(t, b), InverseTransformBounds(t, b)   axis-aligned bounds of b's corners moved by t
//   GetCorners(b, includePosition)                the 8 corners (around the centre, or the origin), i, j, k
//                                                 each -1 then +1, i outermost
//   Times(a, b)                                   component-wise product
struct ZelvoUtilities {
  static float Remap(float from, float fromMin, float fromMax, float toMin, float toMax);
  static std::string Zerotize(int level);
  static engine::Bounds TransformBounds(const engine::Transform& transform, const engine::Bounds& bounds);
  static engine::Bounds InverseTransformBounds(const engine::Transform& transform, const engine::Bounds& bounds);
  static std::vector<engine::Vector3> GetCorners(const engine::Bounds& bounds, bool includePosition);
  static engine::Vector3 Times(const engine::Vector3& a, const engine::Vector3& b);
};

}  // namespace ZelvoGames
