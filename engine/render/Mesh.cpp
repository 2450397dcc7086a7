/*
 * Holds mesh geometry and derives its normals, bounds and level of detail. The geometry setters go
 * through MarkChanged, which raises the version and drops the coarser mesh, so SetCoarser belongs
 * after the geometry is final. Vertices must be set before triangles, whose indices are checked
 * against them.
 */
#include "engine/render/Mesh.h"

#include <atomic>

namespace engine {

namespace {
// Atomic, so meshes created on different threads still get distinct ids.
std::atomic<uint64_t> nextMeshId{1};
}

Mesh::Mesh() : id_(nextMeshId++) {}
Mesh::Mesh(std::string n) : name(std::move(n)), id_(nextMeshId++) {}
Mesh::Mesh(const Mesh& o)
    : name(o.name),
      vertices_(o.vertices_),
      normals_(o.normals_),
      uv_(o.uv_),
      colors_(o.colors_),
      indices_(o.indices_),
      bounds_(o.bounds_),
      dynamic_(o.dynamic_),
      id_(nextMeshId++) {}

void Mesh::SetCoarser(std::shared_ptr<const Mesh> coarser, float belowPixels) {
  coarser_ = std::move(coarser);
  coarserBelow_ = belowPixels;
}

const Mesh* Mesh::ForScreenSize(float pixels) const {
  // Walks down the chain while the size is below each threshold: with 40 and then 10, 25 pixels
  // picks the second mesh and 5 the third.
  const Mesh* m = this;
  while (m->coarser_ && pixels < m->coarserBelow_) m = m->coarser_.get();
  return m;
}

void Mesh::SetVertices(std::vector<Vector3> v) {
  vertices_ = std::move(v);
  MarkChanged();
  RecalculateBounds();
}
void Mesh::SetNormals(std::vector<Vector3> n) { normals_ = std::move(n); MarkChanged(); }
void Mesh::SetUVs(std::vector<Vector2> uv) { uv_ = std::move(uv); MarkChanged(); }
void Mesh::SetColors(std::vector<Color> c) { colors_ = std::move(c); MarkChanged(); }
void Mesh::SetTriangles(std::vector<uint32_t> indices) {
  // Indices past the vertices would read garbage on the GPU: drop the whole triangle.
  std::vector<uint32_t> ok;
  ok.reserve(indices.size());
  // The count at this moment decides: with no vertices yet, all triangles are dropped.
  auto n = static_cast<uint32_t>(vertices_.size());
  for (size_t i = 0; i + 2 < indices.size(); i += 3)
    if (indices[i] < n && indices[i + 1] < n && indices[i + 2] < n)
      ok.insert(ok.end(), {indices[i], indices[i + 1], indices[i + 2]});
  indices_ = std::move(ok);
  MarkChanged();
}

void Mesh::Clear() {
  vertices_.clear();
  normals_.clear();
  uv_.clear();
  colors_.clear();
  indices_.clear();
  bounds_ = Bounds();
  MarkChanged();
}

void Mesh::RecalculateNormals() {
  normals_.assign(vertices_.size(), Vector3());
  for (size_t i = 0; i + 2 < indices_.size(); i += 3) {
    uint32_t a = indices_[i], b = indices_[i + 1], c = indices_[i + 2];
    // The cross product's length is twice the triangle's area, so adding it unnormalised lets
    // large faces weigh more at shared vertices.
    Vector3 n = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
    normals_[a] += n;
    normals_[b] += n;
    normals_[c] += n;
  }
  for (auto& n : normals_) n = n.normalized();
  MarkChanged();
}

void Mesh::RecalculateBounds() {
  if (vertices_.empty()) {
    bounds_ = Bounds();
    return;
  }
  // Starting from a real vertex keeps the origin out of the box of a mesh that lies away from it.
  Vector3 lo = vertices_[0], hi = vertices_[0];
  for (const auto& v : vertices_) {
    lo = Vector3::Min(lo, v);
    hi = Vector3::Max(hi, v);
  }
  bounds_.SetMinMax(lo, hi);
}

}  // namespace engine
