/*
 * Maps screen points onto a rectangle's plane by casting a ray. The containment test builds on the
 * local-space conversion, which builds on the world-space hit, so a failure in the first step
 * makes all three return false. WorldToScreenPoint goes the opposite way.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace engine {

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 p,
                                                              const Camera* cam, Vector3& world) {
  if (!rect) return false;
  // Overlay: a ray straight into the screen; otherwise the camera's ray, which must hit in front of it.
  Vector3 origin{p.x, p.y, -1e5f};
  Vector3 dir = Vector3::forward();
  if (cam) {
    Ray r = cam->ScreenPointToRay({p.x, p.y, 0.f});
    origin = r.origin;
    dir = r.direction;
  }
  Vector3 n = rect->forward();
  float denom = Vector3::Dot(dir, n);
  // The ray runs parallel to the plane, and the division below would blow up.
  if (std::fabs(denom) < 1e-6f) return false;
  float t = Vector3::Dot(rect->position() - origin, n) / denom;
  // Without a camera the ray's start depth is arbitrary, so a plane behind it still counts; the
  // hit has the same x and y either way.
  if (cam && t < 0.f) return false;
  world = origin + dir * t;
  return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 p,
                                                              const Camera* cam, Vector2& local) {
  Vector3 w;
  // On failure the output point is left as the caller had it.
  if (!ScreenPointToWorldPointInRectangle(rect, p, cam, w)) return false;
  Vector3 l = rect->InverseTransformPoint(w);
  local = {l.x, l.y};
  return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, Vector2 p, const Camera* cam) {
  Vector2 local;
  if (!ScreenPointToLocalPointInRectangle(rect, p, cam, local)) return false;
  return rect->rect().Contains(local);
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* cam, const Vector3& w) {
  if (!cam) return {w.x, w.y};
  Vector3 s = cam->WorldToScreenPoint(w);
  return {s.x, s.y};
}

}  // namespace engine
