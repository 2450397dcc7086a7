// A mesh collider: exact triangles (static or kinematic use) or their convex hull (`convex`, any body).
// Without a mesh of its own it asks the object's mesh source (the renderer's mesh filter) when it is enabled.
// A non-convex mesh on a dynamic Rigidbody collides as its convex hull.
#pragma once
#include <memory>

#include "engine/physics/Collider.h"

namespace engine {

class MeshCollider : public Collider {
  ENGINE_COMPONENT(MeshCollider, engine::Collider)
 public:
  bool convex = false;
  // Shared between copies; content gives {"vertices": [[x,y,z]...], "indices": [...]}.
  std::shared_ptr<const CollisionMesh> sharedMesh;

  void SetMesh(std::vector<Vector3> vertices, std::vector<int> indices);
  ColliderShape shape() const override;
  void OnEnable() override;
};

}  // namespace engine
