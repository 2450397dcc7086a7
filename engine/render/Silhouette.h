// Ink outlines of round shapes (Mesh::RoundShape) as flat silhouettes: a convex polygon around the ball swept along
// its segment as the camera sees it, placed by the vertex shader from each instance's transform and pushed out by
// the ink width. A handful of triangles a part instead of a back-face hull of its whole mesh. Needs no GPU.
#pragma once
#include "engine/render/Mesh.h"

namespace engine {

class Silhouette {
 public:
  // The polygon fine enough for a shape `pixels` across on screen (its largest axis), shared per runtime.
  static const Mesh* ForPixels(float pixels);
  // A polygon of `steps` edges around each end and the two sides between them. Its vertices are no positions:
  // (cos a, sin a, end) with a the direction across the view, measured from the swept segment's own direction,
  // and end +1 or -1 for the half of the turn that lies on either end of the segment.
  static MeshPtr Build(int steps);
};

}  // namespace engine
