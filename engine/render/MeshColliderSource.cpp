// A MeshCollider given no mesh of its own collides with the mesh its object's MeshFilter draws.
#include "engine/core/GameObject.h"
#include "engine/physics/CollisionMesh.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

namespace engine {
namespace {

std::shared_ptr<const CollisionMesh> FromMeshFilter(const GameObject& go) {
  auto* filter = go.GetComponent<MeshFilter>();
  if (!filter || !filter->sharedMesh) return nullptr;
  const Mesh& mesh = *filter->sharedMesh;
  auto out = std::make_shared<CollisionMesh>();
  out->vertices = mesh.vertices();
  out->indices.reserve(mesh.triangles().size());
  for (uint32_t i : mesh.triangles()) {
    if (i >= mesh.vertices().size()) return nullptr;  // a broken mesh gives no shape rather than a bad one
    out->indices.push_back(static_cast<int>(i));
  }
  return out;
}

[[maybe_unused]] const bool kRegistered = SetDefaultCollisionMeshSource(&FromMeshFilter);

}  // namespace
}  // namespace engine
