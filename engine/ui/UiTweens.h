// Tween shortcuts for UI: anchored position and size, graphic colour and alpha, canvas-group alpha, image fill,
// scroll position and slider value. Each targets the component it animates (Tweens::Kill(component) stops it,
// and destroying the object ends it quietly); the RectTransform ones target the transform like the transform
// shortcuts do.
#pragma once
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/tween/Tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
class ScrollRect;
class Slider;

struct UiTweens {
  static Tween AnchorPos(RectTransform* rt, Vector2 end, float duration);
  static Tween AnchorPosX(RectTransform* rt, float end, float duration);
  static Tween AnchorPosY(RectTransform* rt, float end, float duration);
  static Tween SizeDelta(RectTransform* rt, Vector2 end, float duration);
  // The designer's colour (not the selectable tint).
  static Tween ColorTo(Graphic* g, const engine::Color& end, float duration);
  static Tween Fade(Graphic* g, float endAlpha, float duration);
  static Tween Fade(CanvasGroup* g, float endAlpha, float duration);
  static Tween FillAmount(Image* img, float end, float duration);
  static Tween NormalizedPos(ScrollRect* s, Vector2 end, float duration);
  static Tween HorizontalNormalizedPos(ScrollRect* s, float end, float duration);
  static Tween VerticalNormalizedPos(ScrollRect* s, float end, float duration);
  static Tween Value(Slider* s, float end, float duration);
};

}  // namespace engine
