#include "engine/render/MeshRenderer.h"

#include "engine/content/Fields.h"
#include "engine/render/MeshFilter.h"

namespace engine {

ENGINE_DEFINE_COMPONENT(MeshRenderer) {}

const Mesh* MeshRenderer::drawnMesh() const {
  auto* f = GetComponent<MeshFilter>();
  return f && f->sharedMesh ? f->sharedMesh.get() : nullptr;
}

Bounds MeshRenderer::bounds() const {
  const Mesh* m = drawnMesh();
  if (!m) return Renderable::bounds();
  const Matrix4x4& w = transform()->localToWorldMatrix();
  auto corners = m->bounds().Corners();
  Bounds b(w.MultiplyPoint3x4(corners[0]), Vector3());
  for (const auto& c : corners) b.Encapsulate(w.MultiplyPoint3x4(c));
  return b;
}

}  // namespace engine
