#include "engine/render/MeshRenderer.h"

#include <cmath>

#include "engine/content/Fields.h"
#include "engine/render/MeshFilter.h"

namespace engine {

ENGINE_DEFINE_COMPONENT(MeshRenderer) {}

const Mesh* MeshRenderer::drawnMesh() const {
  const uint64_t version = gameObject()->subtreeVersion();
  if (version != filterVersion_ || version == 0) {
    filter_ = GetComponent<MeshFilter>();
    filterVersion_ = version;
  }
  return filter_ && filter_->sharedMesh ? filter_->sharedMesh.get() : nullptr;
}

Bounds MeshRenderer::bounds() const {
  const Mesh* m = drawnMesh();
  if (!m) return Renderable::bounds();
  // The box around the transformed box: the centre moved, each half-extent the absolute rows of the matrix
  // applied to the local ones (the same box as around the eight transformed corners, at a quarter of the work).
  const Matrix4x4& w = transform()->localToWorldMatrix();
  const Bounds& local = m->bounds();
  const Vector3 e = local.extents;
  Bounds b;
  b.center = w.MultiplyPoint3x4(local.center);
  for (int r = 0; r < 3; ++r)
    b.extents[r] = std::fabs(w(r, 0)) * e.x + std::fabs(w(r, 1)) * e.y + std::fabs(w(r, 2)) * e.z;
  return b;
}

}  // namespace engine
