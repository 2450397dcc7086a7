// Tube meshes from a polyline: rings of `sides` vertices carried along the line without twisting, optional
// round end caps, one radius for all points or one per point. Points closer than `spacing` radii are thinned
// and bends tighter than the radius never turn the surface inside out. Rebuilds into the same mesh.
#pragma once
#include <vector>

#include "engine/math/Rect.h"
#include "engine/render/Mesh.h"

namespace engine {

struct TubeSettings {
  int sides = 12;
  bool caps = true;
  Rect capUV = Rect(0, 0, 1, 1);  // the texture rectangle the end caps map into
  int smoothing = 1;              // Catmull-Rom pieces per segment; 1: the points as they are
  float minSegment = 1e-5f;       // points closer than this to the previous one are skipped
  float spacing = 0.35f;          // ... and those closer than this many radii (the last point stays)
};

struct TubeMesh {
  // Body: (kept points) rings of (sides + 1) vertices (the seam is doubled for texture u), 2 * sides triangles
  // per segment. Caps: half spheres of CapRows rows of (sides + 1) vertices and a pole each, the first row on
  // the end ring.
  // No point: an empty mesh. One distinct point: a zero-length tube, just the two caps.
  static void Build(const std::vector<Vector3>& points, float radius, const TubeSettings& settings, Mesh& out);
  static void Build(const std::vector<Vector3>& points, const std::vector<float>& radii,
                    const TubeSettings& settings, Mesh& out);

  // For `points` that are all kept.
  static int VertexCount(int points, const TubeSettings& s);
  static int TriangleCount(int points, const TubeSettings& s);
  static int CapRows(const TubeSettings& s);
};

}  // namespace engine
