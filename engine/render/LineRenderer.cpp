/*
 * Stores the points of a line and derives from them the world-space path and its bounding box.
 * Both pass through WorldPositions, so local points follow the object's transform.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>

#include "engine/content/Fields.h"

namespace engine {

ENGINE_DEFINE_COMPONENT(LineRenderer) {
  f.Field("positions", &LineRenderer::positions)
      .Field("useWorldSpace", &LineRenderer::useWorldSpace)
      .Field("startWidth", &LineRenderer::startWidth)
      .Field("endWidth", &LineRenderer::endWidth)
      .Field("widthMultiplier", &LineRenderer::widthMultiplier)
      .Field("startColor", &LineRenderer::startColor)
      .Field("endColor", &LineRenderer::endColor)
      .Field("numCapVertices", &LineRenderer::numCapVertices)
      .Field("loop", &LineRenderer::loop);
}

void LineRenderer::setPositionCount(int n) {
  n = std::max(0, n);
  // Growing {A, B} to four gives {A, B, B, B}: the extra points sit on the line's end until they
  // are set.
  positions.resize(static_cast<size_t>(n), positions.empty() ? Vector3() : positions.back());
}

void LineRenderer::SetPosition(int i, const Vector3& p) {
  if (i >= 0 && i < positionCount()) positions[static_cast<size_t>(i)] = p;
}

Vector3 LineRenderer::GetPosition(int i) const {
  return i >= 0 && i < positionCount() ? positions[static_cast<size_t>(i)] : Vector3();
}

std::vector<Vector3> LineRenderer::WorldPositions() const {
  if (useWorldSpace) return positions;
  std::vector<Vector3> out;
  out.reserve(positions.size());
  const Matrix4x4& m = transform()->localToWorldMatrix();
  for (const auto& p : positions) out.push_back(m.MultiplyPoint3x4(p));
  return out;
}

Bounds LineRenderer::bounds() const {
  auto pts = WorldPositions();
  if (pts.empty()) return Renderable::bounds();
  // Starting at the first point keeps the origin out of the box.
  Bounds b(pts[0], Vector3());
  for (const auto& p : pts) b.Encapsulate(p);
  // The points have no thickness, so the widest end pads the box: widths 0.1 and 0.3 with
  // multiplier 2 give 0.6.
  b.Expand(std::max(startWidth, endWidth) * widthMultiplier);
  return b;
}

}  // namespace engine
