// A baked navigation mesh with its query: nearest points, paths with string pulling, rays along the surface.
#pragma once
#include <memory>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/nav/NavMeshHit.h"
#include "engine/nav/NavMeshPath.h"

namespace engine {

class NavMeshData {
 public:
  // The nearest mesh point within maxDistance of `point` (measured in 3D). False, hit cleared, when none.
  [[nodiscard]] bool SamplePosition(const Vector3& point, float maxDistance, NavMeshHit& hit) const;
  // Shortest corridor from `from` to `to`, pulled tight into corners. False with an invalid path when either end is
  // not near the mesh; a partial path (true) ends at the closest reachable point.
  [[nodiscard]] bool CalculatePath(const Vector3& from, const Vector3& to, NavMeshPath& path) const;
  // Walks a straight line over the mesh from `from` toward `to`. True when a border stops it before `to`;
  // hit.position is where it stopped either way. False with hit cleared when `from` is not near the mesh.
  [[nodiscard]] bool Raycast(const Vector3& from, const Vector3& to, NavMeshHit& hit) const;

  int polygonCount() const;
  Bounds bounds() const;  // of the polygons
  const NavMeshBuildSettings& settings() const;
  // Half size of the box searched around path ends and agents for the nearest polygon.
  Vector3 queryExtents() const;
  void SetQueryExtents(const Vector3& halfExtents);
  // The polygons as triangles, for drawing and tests.
  void Triangulate(std::vector<Vector3>& vertices, std::vector<int>& indices) const;

  ~NavMeshData();
  NavMeshData(NavMeshData&&) noexcept;
  NavMeshData& operator=(NavMeshData&&) noexcept;

  struct Impl;
  Impl& impl() const { return *impl_; }  // engine/nav only
  explicit NavMeshData(std::unique_ptr<Impl> impl);

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
