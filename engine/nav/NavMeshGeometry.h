// Static geometry handed to the navigation-mesh baker: world-space triangles (y up), each walkable or not, and
// volumes that carve holes in whatever is walkable inside them.
#pragma once
#include <vector>

#include "engine/content/ComponentMacros.h"
#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

// A solid box, as arenas are made of: ground slabs, walls, obstacles.
struct NavMeshBox {
  ENGINE_RECORD(NavMeshBox)
  Vector3 center;
  Vector3 halfExtents{0.5f, 0.5f, 0.5f};
  Quaternion rotation;
  bool walkable = true;  // false: the box only blocks (its top is never walked on)
};

// A prism cut out of the walkable surface: a convex outline across the ground (x, z) between two heights.
struct NavMeshCarveVolume {
  std::vector<float> outline;  // x, y, z per corner, counter-clockwise seen from above; y unused
  float minY = 0.f;
  float maxY = 0.f;
};

class NavMeshGeometry {
 public:
  // Indices are triples into `vertices`. Winding does not matter: the slope limit is tested both ways up.
  void AddTriangles(const std::vector<Vector3>& vertices, const std::vector<int>& indices, bool walkable = true);
  void AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c, bool walkable = true);
  void AddBox(const NavMeshBox& box);
  void AddBox(const Vector3& center, const Vector3& halfExtents, bool walkable = true);
  // Carves the box's footprint out of every walkable surface between its bottom and its top (the bake keeps the
  // agent radius clear around it too). The box itself adds no triangles.
  void AddCarve(const NavMeshBox& box);
  void Append(const NavMeshGeometry& other);  // its triangles and carves
  void Clear();

  bool empty() const { return walkable_.empty(); }  // no triangles (carves alone bake nothing)
  int triangleCount() const { return static_cast<int>(walkable_.size()); }
  int vertexCount() const { return static_cast<int>(vertices_.size() / 3); }
  Bounds bounds() const;

  // Flat arrays as the baker reads them: x, y, z per vertex; three indices and one flag per triangle.
  const std::vector<float>& vertexData() const { return vertices_; }
  const std::vector<int>& indexData() const { return indices_; }
  const std::vector<unsigned char>& walkableFlags() const { return walkable_; }
  const std::vector<NavMeshCarveVolume>& carves() const { return carves_; }

 private:
  int AddVertex(const Vector3& v);

  std::vector<float> vertices_;
  std::vector<int> indices_;
  std::vector<unsigned char> walkable_;
  std::vector<NavMeshCarveVolume> carves_;
};

}  // namespace engine
