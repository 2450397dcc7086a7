/*
 * Records where a moving object has been as a list of timed points, oldest first. Each LateUpdate
 * trims the expired front and then, while emitting, updates the newest end; bounds is worked out
 * from the same list. Enabling the component starts it empty.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/content/Fields.h"
#include "engine/core/Time.h"

namespace engine {

ENGINE_DEFINE_COMPONENT(TrailRenderer) {
  f.Field("time", &TrailRenderer::time)
      .Field("startWidth", &TrailRenderer::startWidth)
      .Field("endWidth", &TrailRenderer::endWidth)
      .Field("startColor", &TrailRenderer::startColor)
      .Field("endColor", &TrailRenderer::endColor)
      .Field("minVertexDistance", &TrailRenderer::minVertexDistance)
      .Field("emitting", &TrailRenderer::emitting);
}

void TrailRenderer::OnEnable() {
  Renderable::OnEnable();
  points_.clear();
}

void TrailRenderer::LateUpdate() {
  float now = Time::time();
  // Oldest first; drop what has lived longer than `time`.
  auto dead = std::find_if(points_.begin(), points_.end(), [&](const Point& p) { return now - p.time <= time; });
  points_.erase(points_.begin(), dead);
  // Expiry comes before this check, so a trail that has stopped emitting still shrinks from its
  // oldest end.
  if (!emitting) return;
  Vector3 pos = transform()->position();
  if (points_.empty() || (pos - points_.back().position).magnitude() >= minVertexDistance)
    points_.push_back({pos, now});
  else if (points_.size() >= 2)
    points_.back() = {pos, points_.back().time};  // the head follows the object between recorded points
}

Bounds TrailRenderer::bounds() const {
  if (points_.empty()) return Renderable::bounds();
  Bounds b(points_[0].position, Vector3());
  for (const auto& p : points_) b.Encapsulate(p.position);
  // The points are only the ribbon's centre line, so the box grows by the larger of the two
  // widths.
  b.Expand(std::max(startWidth, endWidth));
  return b;
}

}  // namespace engine
