#include "engine/physics/CollisionMesh.h"

#include "engine/core/Runtime.h"

namespace engine {

namespace {
struct MeshSourceState {
  CollisionMeshSource source;
};
}  // namespace

void SetCollisionMeshSource(CollisionMeshSource source) {
  Runtime::Current()->Statics<MeshSourceState>().source = std::move(source);
}

std::shared_ptr<const CollisionMesh> FindCollisionMesh(const GameObject& go) {
  Runtime* rt = Runtime::Current();
  if (!rt) return nullptr;
  auto& s = rt->Statics<MeshSourceState>();
  return s.source ? s.source(go) : nullptr;
}

}  // namespace engine
