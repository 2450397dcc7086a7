/*
 * Turns a camera's settings and transform into matrices, and converts points between world,
 * viewport and screen space. pixelRect is the base: aspect comes from it, the projection from
 * aspect, and the screen conversions shift and scale by it. Nothing is cached here, so a changed
 * field or target size counts at the next call. Enabled cameras sit in the render world's list,
 * which main and allCameras search.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Fields.h"
#include "engine/core/Screen.h"
#include "engine/render/RenderWorld.h"

ENGINE_ENUM_NAMES(engine::CameraClearFlags, {"SolidColor", 0}, {"Gradient", 1}, {"Depth", 2}, {"Nothing", 3})

namespace engine {

ENGINE_DEFINE_COMPONENT(Camera) {
  f.Field("fieldOfView", &Camera::fieldOfView)
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Field("farClipPlane", &Camera::farClipPlane)
      .Field("orthographic", &Camera::orthographic)
      .Field("orthographicSize", &Camera::orthographicSize)
      .Field("clearFlags", &Camera::clearFlags)
      .Field("backgroundColor", &Camera::backgroundColor)
      .Field("backgroundTopColor", &Camera::backgroundTopColor)
      .Field("depth", &Camera::depth)
      .Field("cullingMask", &Camera::cullingMask)
      .Field("rect", &Camera::rect);
}

void Camera::OnEnable() { RenderWorld::Add(RenderWorld::Get().cameras, this); }
void Camera::OnDisable() {
  if (auto* w = RenderWorld::Find()) RenderWorld::Remove(w->cameras, this);
}

Camera* Camera::main() {
  auto* w = RenderWorld::Find();
  if (!w) return nullptr;
  // When several cameras qualify, the earliest in the list wins; depth plays no part.
  for (Camera* c : w->cameras)
    if (c->isActiveAndEnabled() && c->CompareTag("MainCamera")) return c;
  return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out;
  if (auto* w = RenderWorld::Find())
    for (Camera* c : w->cameras)
      if (c->isActiveAndEnabled()) out.push_back(c);
  // The sort is stable, so cameras of equal depth keep their list order and do not swap between
  // frames.
  std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  return out;
}

Rect Camera::pixelRect() const {
  float w = targetTexture ? static_cast<float>(targetTexture->width()) : static_cast<float>(Screen::width());
  float h = targetTexture ? static_cast<float>(targetTexture->height()) : static_cast<float>(Screen::height());
  // Both edges are clamped rather than the size, so an overhanging rect is cut: x 0.5 with width 1
  // on an 800 pixel target gives x 400, width 400. The one pixel minimum below keeps later
  // divisions by the size finite.
  float x0 = std::clamp(rect.x, 0.f, 1.f), y0 = std::clamp(rect.y, 0.f, 1.f);
  float x1 = std::clamp(rect.xMax(), 0.f, 1.f), y1 = std::clamp(rect.yMax(), 0.f, 1.f);
  return Rect(x0 * w, y0 * h, std::max(1.f, (x1 - x0) * w), std::max(1.f, (y1 - y0) * h));
}

int Camera::pixelWidth() const { return static_cast<int>(std::lround(pixelRect().width)); }
int Camera::pixelHeight() const { return static_cast<int>(std::lround(pixelRect().height)); }

float Camera::aspect() const {
  Rect r = pixelRect();
  return r.width / std::max(r.height, 1.f);
}

Matrix4x4 Camera::projectionMatrix() const {
  // Near stays above zero and far is pushed past near, since a view volume without depth has no
  // usable projection.
  float n = std::max(nearClipPlane, 1e-4f), f = std::max(farClipPlane, n + 1e-3f);
  if (orthographic) {
    float h = orthographicSize, w = h * aspect();
    return Matrix4x4::Ortho(-w, w, -h, h, n, f);
  }
  return Matrix4x4::Perspective(std::clamp(fieldOfView, 1e-2f, 179.f), aspect(), n, f);
}

Matrix4x4 Camera::cameraToWorldMatrix() const {
  // The object's own scale is left out, so a scaled parent does not stretch view distances.
  return Matrix4x4::TRS(transform()->position(), transform()->rotation(), Vector3::one());
}
Matrix4x4 Camera::worldToCameraMatrix() const { return cameraToWorldMatrix().inverse(); }

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  Vector3 view = worldToCameraMatrix().MultiplyPoint3x4(world);
  Vector4 clip = projectionMatrix() * Vector4(view.x, view.y, view.z, 1.f);
  // A point level with the camera can give w near zero; the substitute keeps the division finite.
  // The returned z is the view distance, negative behind the camera, so check it before using x
  // and y.
  float w = std::fabs(clip.w) > 1e-7f ? clip.w : 1e-7f;
  return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, view.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& v) const {
  Rect r = pixelRect();
  return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& s) const {
  Rect r = pixelRect();
  return {(s.x - r.x) / r.width, (s.y - r.y) / r.height, s.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& v) const {
  float nx = v.x * 2.f - 1.f, ny = v.y * 2.f - 1.f, z = v.z;
  Vector3 view;
  if (orthographic) {
    view = {nx * orthographicSize * aspect(), ny * orthographicSize, z};
  } else {
    // Half the view height at distance 1. At 60 degrees this is 0.577, so the top edge (v.y = 1)
    // at z = 10 lies 5.77 above the axis. The clamp must match projectionMatrix, or the two
    // directions stop being inverses.
    float t = std::tan(std::clamp(fieldOfView, 1e-2f, 179.f) * Mathf::Deg2Rad * 0.5f);
    view = {nx * z * t * aspect(), ny * z * t, z};
  }
  return cameraToWorldMatrix().MultiplyPoint3x4(view);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& s) const { return ViewportToWorldPoint(ScreenToViewportPoint(s)); }

Ray Camera::ViewportPointToRay(const Vector3& v) const {
  // The ray starts on the near plane and aims at the same viewport point one unit deeper.
  // Orthographic rays therefore run parallel, perspective ones spread; the z of v is ignored.
  Vector3 o = ViewportToWorldPoint({v.x, v.y, nearClipPlane});
  Vector3 far = ViewportToWorldPoint({v.x, v.y, nearClipPlane + 1.f});
  return Ray(o, far - o);
}

Ray Camera::ScreenPointToRay(const Vector3& s) const { return ViewportPointToRay(ScreenToViewportPoint(s)); }

}  // namespace engine
