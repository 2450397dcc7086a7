// Triangle mesh: positions, normals, uvs, colours and indices, with bounds. Shared by pointer between
// filters; a version number tells the GPU cache when a dynamic mesh changed in place.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// Front faces are clockwise seen from the front (left-handed frame): Cross(b - a, c - a) points outwards.
class Mesh {
 public:
  Mesh();
  explicit Mesh(std::string name);
  Mesh(const Mesh& o);  // a copy gets its own id
  Mesh& operator=(const Mesh&) = delete;

  std::string name;

  const std::vector<Vector3>& vertices() const { return vertices_; }
  const std::vector<Vector3>& normals() const { return normals_; }
  const std::vector<Vector2>& uv() const { return uv_; }
  const std::vector<Color>& colors() const { return colors_; }  // empty: white
  const std::vector<uint32_t>& triangles() const { return indices_; }
  int vertexCount() const { return static_cast<int>(vertices_.size()); }

  void SetVertices(std::vector<Vector3> v);
  void SetNormals(std::vector<Vector3> n);
  void SetUVs(std::vector<Vector2> uv);
  void SetColors(std::vector<Color> c);
  void SetTriangles(std::vector<uint32_t> indices);
  void Clear();

  // In-place editing for generators (tubes, trails): the vectors, marked changed. Call RecalculateBounds after.
  std::vector<Vector3>& EditVertices() { MarkChanged(); return vertices_; }
  std::vector<Vector3>& EditNormals() { MarkChanged(); return normals_; }
  std::vector<Vector2>& EditUVs() { MarkChanged(); return uv_; }
  std::vector<Color>& EditColors() { MarkChanged(); return colors_; }
  std::vector<uint32_t>& EditTriangles() { MarkChanged(); return indices_; }

  // Smooth normals from the faces (area-weighted), and the box around the vertices.
  void RecalculateNormals();
  void RecalculateBounds();
  const Bounds& bounds() const { return bounds_; }
  void SetBounds(const Bounds& b) { bounds_ = b; }

  // Updated often (tubes being drawn): the GPU keeps a buffer it can refill.
  void MarkDynamic() { dynamic_ = true; }
  bool isDynamic() const { return dynamic_; }

  uint64_t id() const { return id_; }
  uint64_t version() const { return version_; }
  // Any change drops the coarser stand-in and the round shape, which would no longer match.
  void MarkChanged() { ++version_; coarser_.reset(); round_.reset(); }

  // The shape a round mesh stands for: a ball of `radius` swept along y from -halfLength to +halfLength (mesh
  // units; a sphere has none). Set on the built-in sphere and capsule and their levels: their ink outlines are
  // drawn from it as flat silhouettes (Silhouette.h) rather than as a hull of the mesh. Copies do not keep it.
  struct RoundShape {
    float radius = 0.5f, halfLength = 0.f;
  };
  void SetRoundShape(RoundShape s) { round_ = s; }
  const RoundShape* roundShape() const { return round_ ? &*round_ : nullptr; }

  // Level of detail: `coarser` is drawn instead while one unit of this mesh covers fewer than `belowPixels`
  // pixels on screen; it may have a coarser one of its own. Copies do not keep it.
  void SetCoarser(std::shared_ptr<const Mesh> coarser, float belowPixels);
  const Mesh* coarser() const { return coarser_.get(); }
  // The mesh to draw when one unit of it covers `pixels` pixels.
  const Mesh* ForScreenSize(float pixels) const;

 private:
  std::vector<Vector3> vertices_, normals_;
  std::vector<Vector2> uv_;
  std::vector<Color> colors_;
  std::vector<uint32_t> indices_;
  Bounds bounds_;
  bool dynamic_ = false;
  uint64_t id_;
  uint64_t version_ = 1;
  std::shared_ptr<const Mesh> coarser_;
  float coarserBelow_ = 0.f;
  std::optional<RoundShape> round_;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace engine
