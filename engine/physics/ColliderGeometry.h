// A collider shape placed in the world, answered analytically (no solver): bounds, closest point, triangles.
#pragma once
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/ColliderShape.h"

namespace engine {

class Transform;

class ColliderGeometry {
 public:
  ColliderGeometry(const ColliderShape& shape, const Transform& transform);

  Bounds bounds() const;
  Vector3 ClosestPoint(const Vector3& p) const;
  void AppendTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const;

 private:
  const ColliderShape& shape_;
  const Transform& transform_;
  Vector3 center_;     // world centre of the shape
  Quaternion rotation_;
  Vector3 half_;       // box half size, world units
  float radius_ = 0.f;    // sphere and capsule, world units
  float halfSegment_ = 0.f;  // capsule: half the distance between the cap centres
  Vector3 axis_;       // capsule axis, world

  Vector3 MeshVertex(int i) const;
};

}  // namespace engine
