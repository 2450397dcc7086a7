// Static geometry handed to the navigation-mesh baker: world-space triangles (y up), each walkable or not.
#pragma once
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

// A solid box, as arenas are made of: ground slabs, walls, obstacles.
struct NavMeshBox {
  Vector3 center;
  Vector3 halfExtents{0.5f, 0.5f, 0.5f};
  Quaternion rotation;
  bool walkable = true;  // false: the box only blocks (its top is never walked on)
};

class NavMeshGeometry {
 public:
  // Indices are triples into `vertices`. Winding does not matter: the slope limit is tested both ways up.
  void AddTriangles(const std::vector<Vector3>& vertices, const std::vector<int>& indices, bool walkable = true);
  void AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c, bool walkable = true);
  void AddBox(const NavMeshBox& box);
  void AddBox(const Vector3& center, const Vector3& halfExtents, bool walkable = true);
  void Clear();

  bool empty() const { return walkable_.empty(); }
  int triangleCount() const { return static_cast<int>(walkable_.size()); }
  int vertexCount() const { return static_cast<int>(vertices_.size() / 3); }
  Bounds bounds() const;

  // Flat arrays as the baker reads them: x, y, z per vertex; three indices and one flag per triangle.
  const std::vector<float>& vertexData() const { return vertices_; }
  const std::vector<int>& indexData() const { return indices_; }
  const std::vector<unsigned char>& walkableFlags() const { return walkable_; }

 private:
  int AddVertex(const Vector3& v);

  std::vector<float> vertices_;
  std::vector<int> indices_;
  std::vector<unsigned char> walkable_;
};

}  // namespace engine
