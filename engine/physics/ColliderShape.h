// What a collider's shape is, in its object's space before scale: the world builds from it and polls it.
#pragma once
#include <memory>

#include "engine/math/Vector3.h"
#include "engine/physics/CollisionMesh.h"

namespace engine {

struct ColliderShape {
  enum class Kind { Box, Sphere, Capsule, Mesh };
  Kind kind = Kind::Box;
  Vector3 center;                 // offset in the object's space
  Vector3 size{1, 1, 1};          // box
  float radius = 0.5f;            // sphere, capsule
  float height = 2.f;             // capsule, end to end
  int direction = 1;              // capsule axis: 0 x, 1 y, 2 z
  bool convex = false;            // mesh: convex hull instead of triangles
  std::shared_ptr<const CollisionMesh> mesh;

  bool operator==(const ColliderShape& o) const {
    return kind == o.kind && center == o.center && size == o.size && radius == o.radius && height == o.height &&
           direction == o.direction && convex == o.convex && mesh == o.mesh;
  }
  bool operator!=(const ColliderShape& o) const { return !(*this == o); }
};

}  // namespace engine
