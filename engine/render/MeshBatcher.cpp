#include "engine/render/MeshBatcher.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>
#include <tuple>

#include "engine/render/Mesh.h"

namespace engine {

namespace {

void Put(float out[4], const Color& c) { out[0] = c.r, out[1] = c.g, out[2] = c.b, out[3] = c.a; }

// Inverse transpose of the upper 3x3, for normals under non-uniform scale; columns padded to four floats.
void NormalMatrix(const Matrix4x4& m, float out[12]) {
  float a = m(0, 0), b = m(0, 1), c = m(0, 2), d = m(1, 0), e = m(1, 1), f = m(1, 2), g = m(2, 0), h = m(2, 1), i = m(2, 2);
  float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
  float det = a * A + b * B + c * C;
  float s = std::fabs(det) > 1e-12f ? 1.f / det : 0.f;
  // Column-major cofactor matrix / det is the inverse transpose.
  out[0] = A * s, out[1] = B * s, out[2] = C * s, out[3] = 0.f;
  out[4] = -(b * i - c * h) * s, out[5] = (a * i - c * g) * s, out[6] = -(a * h - b * g) * s, out[7] = 0.f;
  out[8] = (b * f - c * e) * s, out[9] = -(a * f - c * d) * s, out[10] = (a * e - b * d) * s, out[11] = 0.f;
}

const Mesh* HullOf(const MeshDraw& d) { return d.outlineMesh ? d.outlineMesh : d.mesh; }

// Draws that may share one instanced call: same mesh (and outline hull), render queue, shader, texture and
// outline pass.
bool SameState(const MeshDraw& x, const MeshDraw& y) {
  return x.mesh == y.mesh && HullOf(x) == HullOf(y) && x.material->renderQueue == y.material->renderQueue &&
         x.material->shader == y.material->shader &&
         x.material->mainTexture == y.material->mainTexture &&
         MeshBatcher::Outlined(*x.material) == MeshBatcher::Outlined(*y.material) && x.vertexLit == y.vertexLit;
}

}  // namespace

bool MeshBatcher::Outlined(const Material& m) {
  return m.shader == ShaderKind::LitFlat && m.GetFloat("_OutlineWidth", kDefaultOutline) > 0.f;
}

MeshInstance MeshBatcher::InstanceOf(const MeshDraw& d) {
  MeshInstance in;
  const Material& m = *d.material;
  std::memcpy(in.model, d.model.m, sizeof in.model);
  NormalMatrix(d.model, in.normal);
  const Color base = m.color();
  Put(in.color, base);
  Put(in.topColor, m.HasProperty("_TopColor") ? m.GetColor("_TopColor") : base);
  Put(in.outlineColor, m.HasProperty("_OutlineColor") ? m.GetColor("_OutlineColor")
                                                      : Color(base.r * 0.28f, base.g * 0.25f, base.b * 0.3f, 1.f));
  in.params[0] = Outlined(m) ? m.GetFloat("_OutlineWidth", kDefaultOutline) : 0.f;
  in.params[1] = in.params[2] = in.params[3] = 0.f;
  return in;
}

void MeshBatcher::Build(const FrameDrawList& list) {
  instances_.clear();
  opaque_.clear();
  transparent_.clear();
  // Batches by state; within one, near instances first, so that the depth test spares the shading of what they
  // hide (ties keep the list's order).
  order_.resize(list.opaque.size());
  for (size_t i = 0; i < order_.size(); ++i) order_[i] = i;
  auto key = [&](size_t i) {
    const MeshDraw& d = list.opaque[i];
    return std::make_tuple(d.material->renderQueue, static_cast<int>(d.material->shader), std::string_view(d.material->mainTexture),
                           d.mesh->id(), HullOf(d)->id(), Outlined(*d.material), d.vertexLit, d.distance);
  };
  std::stable_sort(order_.begin(), order_.end(), [&](size_t a, size_t b) { return key(a) < key(b); });
  const MeshDraw* last = nullptr;
  for (size_t i : order_) {
    const MeshDraw& d = list.opaque[i];
    if (!last || !SameState(*last, d))
      opaque_.push_back(
          {d.mesh, HullOf(d), d.material, instances_.size(), 0, Outlined(*d.material), d.vertexLit, d.silhouette});
    instances_.push_back(InstanceOf(d));
    ++opaque_.back().count;
    opaque_.back().radius = std::max(opaque_.back().radius, d.radius);
    last = &d;
  }
  // Small things first, big surfaces (the ground, walls) last: the depth test then skips shading the ground a
  // crowd stands on. Opaque draws look the same in any order; the render queue still comes first.
  std::stable_sort(opaque_.begin(), opaque_.end(), [](const MeshBatch& a, const MeshBatch& b) {
    if (a.material->renderQueue != b.material->renderQueue) return a.material->renderQueue < b.material->renderQueue;
    return a.radius < b.radius;
  });
  for (const MeshDraw& d : list.transparent) {
    transparent_.push_back({d.mesh, d.mesh, d.material, instances_.size(), 1, false, d.vertexLit});
    instances_.push_back(InstanceOf(d));
  }
}

}  // namespace engine
