// Screen points against UI rectangles. With no camera the screen is the canvas space of overlay canvases
// (pixels, origin bottom left); a camera maps screen points onto world-space rectangles.
#pragma once
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Camera;
class RectTransform;

struct RectTransformUtility {
  // The point of the rectangle's plane under `screenPoint`, in its local space; false when the ray misses the
  // plane (edge-on).
  static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                 const Camera* cam, Vector2& localPoint);
  // The same in world space.
  static bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                 const Camera* cam, Vector3& worldPoint);
  static bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint,
                                           const Camera* cam = nullptr);
  // A world point on the screen: through the camera, or as is for overlay canvases.
  static Vector2 WorldToScreenPoint(const Camera* cam, const Vector3& worldPoint);
};

}  // namespace engine
