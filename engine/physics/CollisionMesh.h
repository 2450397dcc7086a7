// Triangle data a MeshCollider is built from: plain vertices and index triples, shared between copies.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

class GameObject;

struct CollisionMesh {
  std::vector<Vector3> vertices;  // object space
  std::vector<int> indices;       // three per triangle
  int triangleCount() const { return static_cast<int>(indices.size() / 3); }
};

// Supplies the mesh of an object for a MeshCollider that was given none (the renderer registers its mesh
// filter reader here). One per runtime; empty: such colliders stay without a shape.
using CollisionMeshSource = std::function<std::shared_ptr<const CollisionMesh>(const GameObject&)>;
void SetCollisionMeshSource(CollisionMeshSource source);
// The source every runtime starts with (the renderer's mesh filters), registered once from a static initialiser.
bool SetDefaultCollisionMeshSource(std::shared_ptr<const CollisionMesh> (*source)(const GameObject&));
std::shared_ptr<const CollisionMesh> FindCollisionMesh(const GameObject& go);

}  // namespace engine
