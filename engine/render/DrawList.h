// What one camera draws this frame, built on the CPU from the render world: culled and sorted mesh draws,
// and the camera-facing geometry of lines, trails, particles and blob shadows. Needs no GPU.
#pragma once
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Camera;
class Mesh;
class Material;

struct DrawVertex {
  Vector3 position;
  Vector3 normal;
  Vector2 uv;
  Color color;
};

enum class SpriteMask { None = 0, SoftCircle = 1, Circle = 2, Square = 3, Star = 4, Spark = 5 };

struct MeshDraw {
  const Mesh* mesh;
  const Material* material;
  Matrix4x4 model;
  float distance;  // from the camera, for sorting
  int sortingOrder;
  float radius = 0.f;  // of the world bounds, for drawing occluders before what they cover
  const Mesh* outlineMesh = nullptr;  // the outline hull's, as coarse as the ink allows; null: `mesh`
  bool vertexLit = false;             // small on screen: lit at the vertices rather than per pixel
  bool silhouette = false;            // outlineMesh is a Silhouette of mesh's round shape, not a hull
};

struct GeometryDraw {
  size_t first;  // into FrameDrawList::vertices (a triangle list)
  size_t count;
  const Material* material;  // null: the default particle material
  SpriteMask mask;
  float distance;
  int sortingOrder;
};

// One entry of the blended pass: a mesh (index into `transparent`) or geometry (into `geometry`).
struct BlendedRef {
  bool isMesh;
  size_t index;
};

struct FrameDrawList {
  std::vector<MeshDraw> opaque;        // sorted by shader, material, mesh
  std::vector<MeshDraw> transparent;   // meshes with blended materials
  std::vector<GeometryDraw> geometry;  // lines, trails, particles
  std::vector<BlendedRef> blended;     // transparent meshes and geometry, by sorting order then back to front
  std::vector<GeometryDraw> shadows;   // blob shadow discs (soft circles on the ground), together in one draw
  std::vector<DrawVertex> vertices;
  int culled = 0;
  void Clear();
};

struct DrawListBuilder {
  static void Build(const Camera& camera, FrameDrawList& out);
  // A camera-facing ribbon through world points; widths and colours per point. Appends a triangle list.
  static void Ribbon(const std::vector<Vector3>& points, const std::vector<float>& widths,
                     const std::vector<Color>& colors, const Vector3& eye, bool orthographic,
                     const Vector3& viewForward, int capVertices, std::vector<DrawVertex>& out);
};

}  // namespace engine
