/*
 * Looks up the collision mesh of an object by asking a source function. A source set for the
 * current runtime takes the place of the process-wide default.
 */
#include "engine/physics/CollisionMesh.h"

#include "engine/core/Runtime.h"

namespace engine {

namespace {
std::shared_ptr<const CollisionMesh> (*gDefaultSource)(const GameObject&) = nullptr;

struct MeshSourceState {
  CollisionMeshSource source;
  bool overridden = false;
};
}  // namespace

bool SetDefaultCollisionMeshSource(std::shared_ptr<const CollisionMesh> (*source)(const GameObject&)) {
  gDefaultSource = source;
  return true;
}

void SetCollisionMeshSource(CollisionMeshSource source) {
  auto& s = Runtime::Current()->Statics<MeshSourceState>();
  s.source = std::move(source);
  s.overridden = true;
}

std::shared_ptr<const CollisionMesh> FindCollisionMesh(const GameObject& go) {
  Runtime* rt = Runtime::Current();
  if (!rt) return nullptr;
  auto& s = rt->Statics<MeshSourceState>();
  // An overriding source that is empty still hides the default, so the result is null.
  if (s.overridden) return s.source ? s.source(go) : nullptr;
  return gDefaultSource ? gDefaultSource(go) : nullptr;
}

}  // namespace engine
