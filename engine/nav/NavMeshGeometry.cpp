/*
 * Collects the input of a bake: a triangle soup in flat arrays, with one walkable flag per
 * triangle, and separate volumes to cut out of the walkable surface. Triangles and boxes are
 * appended with their indices shifted past the vertices already present, so sources can be added
 * in any order. Carves add no triangles; the builder applies them to the voxelised ground.
 */
#include "engine/nav/NavMeshGeometry.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/content/Fields.h"

namespace engine {

void NavMeshBox::DeclareFields(FieldList<NavMeshBox>& f) {
  f.Field("center", &NavMeshBox::center)
      .Field("halfExtents", &NavMeshBox::halfExtents)
      .Field("rotation", &NavMeshBox::rotation)
      .Field("walkable", &NavMeshBox::walkable);
}

int NavMeshGeometry::AddVertex(const Vector3& v) {
  vertices_.insert(vertices_.end(), {v.x, v.y, v.z});
  return vertexCount() - 1;
}

void NavMeshGeometry::AddTriangles(const std::vector<Vector3>& vertices, const std::vector<int>& indices,
                                   bool walkable) {
  // Both checks run before anything is stored, so a throw leaves the geometry as it was.
  if (indices.size() % 3 != 0) throw std::invalid_argument("triangle indices must come in threes");
  for (int i : indices) {
    if (i < 0 || i >= static_cast<int>(vertices.size()))
      throw std::out_of_range("triangle index " + std::to_string(i) + " outside " + std::to_string(vertices.size()) +
                              " vertices");
  }
  // Taken before the vertices are added: with 8 already present, the caller's index 2 is stored as
  // 10.
  int base = vertexCount();
  vertices_.reserve(vertices_.size() + vertices.size() * 3);
  for (const Vector3& v : vertices) AddVertex(v);
  indices_.reserve(indices_.size() + indices.size());
  for (int i : indices) indices_.push_back(base + i);
  walkable_.insert(walkable_.end(), indices.size() / 3, walkable ? 1 : 0);
}

void NavMeshGeometry::AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c, bool walkable) {
  int i = AddVertex(a);
  AddVertex(b);
  AddVertex(c);
  indices_.insert(indices_.end(), {i, i + 1, i + 2});
  walkable_.push_back(walkable ? 1 : 0);
}

void NavMeshGeometry::AddBox(const NavMeshBox& box) {
  int base = vertexCount();
  // Corner i has +x when bit 0 is set, +y for bit 1, +z for bit 2.
  for (int i = 0; i < 8; ++i) {
    Vector3 local{(i & 1) ? box.halfExtents.x : -box.halfExtents.x, (i & 2) ? box.halfExtents.y : -box.halfExtents.y,
                  (i & 4) ? box.halfExtents.z : -box.halfExtents.z};
    AddVertex(box.center + box.rotation * local);
  }
  // Each face is split along the diagonal from its first corner: {2, 3, 7, 6} after 8 earlier
  // vertices gives triangles 10, 11, 15 and 10, 15, 14.
  static constexpr int kFaces[6][4] = {{2, 3, 7, 6}, {0, 4, 5, 1}, {1, 5, 7, 3},
                                       {0, 2, 6, 4}, {4, 6, 7, 5}, {0, 1, 3, 2}};
  for (const auto& f : kFaces) {
    indices_.insert(indices_.end(), {base + f[0], base + f[1], base + f[2], base + f[0], base + f[2], base + f[3]});
  }
  // Six faces of two triangles each. The flag covers the sides as well; the builder's slope test
  // sorts those out.
  walkable_.insert(walkable_.end(), 12, box.walkable ? 1 : 0);
}

void NavMeshGeometry::AddBox(const Vector3& center, const Vector3& halfExtents, bool walkable) {
  NavMeshBox box;
  box.center = center;
  box.halfExtents = halfExtents;
  box.walkable = walkable;
  AddBox(box);
}

namespace {
// Twice the signed area of the triangle o, a, b in the x-z plane: positive for a left turn with x
// to the right and z up, zero when the points are in line. (0,0), (1,0), (0,1) gives 1.
float Cross2D(const Vector3& o, const Vector3& a, const Vector3& b) {
  return (a.x - o.x) * (b.z - o.z) - (a.z - o.z) * (b.x - o.x);
}
}  // namespace

// Stores the box as an upright prism: its footprint over its full height range. A tilted box
// therefore cuts more than its own volume. The box's walkable flag is not read.
void NavMeshGeometry::AddCarve(const NavMeshBox& box) {
  std::vector<Vector3> corners;
  corners.reserve(8);
  float minY = box.center.y, maxY = box.center.y;
  for (int i = 0; i < 8; ++i) {
    Vector3 local{(i & 1) ? box.halfExtents.x : -box.halfExtents.x, (i & 2) ? box.halfExtents.y : -box.halfExtents.y,
                  (i & 4) ? box.halfExtents.z : -box.halfExtents.z};
    Vector3 p = box.center + box.rotation * local;
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
    corners.push_back(p);
  }
  // The footprint is the convex hull of the corners seen from above (monotone chain, counter-clockwise).
  std::sort(corners.begin(), corners.end(),
            [](const Vector3& a, const Vector3& b) { return a.x < b.x || (a.x == b.x && a.z < b.z); });
  std::vector<Vector3> hull(16);
  size_t k = 0;
  // Dropping turns of zero or less also removes points in line and duplicates. An upright box has
  // its eight corners in four pairs with equal x and z, and one of each pair goes.
  for (size_t i = 0; i < corners.size(); ++i) {
    while (k >= 2 && Cross2D(hull[k - 2], hull[k - 1], corners[i]) <= 0.f) --k;
    hull[k++] = corners[i];
  }
  // Returns from the second-last corner, as the last already ends the first half; `lower` keeps
  // this pass from removing points of that half. It finishes on the starting corner again.
  for (size_t i = corners.size() - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && Cross2D(hull[k - 2], hull[k - 1], corners[i]) <= 0.f) --k;
    hull[k++] = corners[i];
  }
  if (k < 4) return;  // degenerate footprint: nothing to carve
  NavMeshCarveVolume v;
  v.minY = minY;
  v.maxY = maxY;
  // Leaves out the repeated starting corner: an upright box ends with k at 5 and yields four
  // outline points.
  for (size_t i = 0; i + 1 < k; ++i) v.outline.insert(v.outline.end(), {hull[i].x, hull[i].y, hull[i].z});
  carves_.push_back(std::move(v));
}

// Indices are shifted as in AddTriangles; carves hold their own coordinates and are copied
// unchanged.
void NavMeshGeometry::Append(const NavMeshGeometry& other) {
  const int base = vertexCount();
  vertices_.insert(vertices_.end(), other.vertices_.begin(), other.vertices_.end());
  indices_.reserve(indices_.size() + other.indices_.size());
  for (int i : other.indices_) indices_.push_back(base + i);
  walkable_.insert(walkable_.end(), other.walkable_.begin(), other.walkable_.end());
  carves_.insert(carves_.end(), other.carves_.begin(), other.carves_.end());
}

void NavMeshGeometry::Clear() {
  vertices_.clear();
  indices_.clear();
  walkable_.clear();
  carves_.clear();
}

// Covers the triangle vertices only, not the carves. Empty geometry gives a default Bounds.
Bounds NavMeshGeometry::bounds() const {
  Bounds b;
  if (vertices_.empty()) return b;
  Vector3 lo{vertices_[0], vertices_[1], vertices_[2]}, hi = lo;
  for (size_t i = 3; i < vertices_.size(); i += 3) {
    Vector3 v{vertices_[i], vertices_[i + 1], vertices_[i + 2]};
    lo = Vector3::Min(lo, v);
    hi = Vector3::Max(hi, v);
  }
  b.SetMinMax(lo, hi);
  return b;
}

}  // namespace engine
