/*
 * Works out how many screen pixels one canvas unit covers and writes that scale, with the matching
 * centre and size, into the canvas's RectTransform. OnEnable registers the canvas with
 * CanvasSystem and fits it at once; from then on the system calls UpdateLayout, until OnDisable
 * takes the canvas off its list. Nested and world-space canvases leave UpdateLayout early and keep
 * the transform they were given.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Fields.h"
#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

ENGINE_ENUM_NAMES(engine::Canvas::RenderMode, {"ScreenSpaceOverlay", 0}, {"WorldSpace", 2})
ENGINE_ENUM_NAMES(engine::Canvas::ScaleMode, {"ConstantPixelSize", 0}, {"ScaleWithScreenSize", 1})
ENGINE_ENUM_NAMES(engine::Canvas::ScreenMatchMode, {"MatchWidthOrHeight", 0}, {"Expand", 1}, {"Shrink", 2})

namespace engine {

ENGINE_DEFINE_COMPONENT(Canvas) {
  f.Field("renderMode", &Canvas::renderMode)
      .Field("sortingOrder", &Canvas::sortingOrder)
      .Field("scaleMode", &Canvas::scaleMode)
      .Field("referenceResolution", &Canvas::referenceResolution)
      .Field("screenMatchMode", &Canvas::screenMatchMode)
      .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
      .Field("scaleFactor", &Canvas::scaleFactor)
      .Field("worldCamera", &Canvas::worldCamera);
}

// The search starts at the parent, so the canvas does not find itself, and it does not ask whether
// a canvas found above is enabled.
bool Canvas::isRootCanvas() const {
  for (GameObject* go = gameObject()->parentObject(); go; go = go->parentObject())
    if (go->GetComponent<Canvas>()) return false;
  return true;
}

RectTransform* Canvas::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

Camera* Canvas::eventCamera() const {
  if (renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
  if (Camera* c = worldCamera.get()) return c;
  return Camera::main();
}

// Mixing logarithms lets a doubling and a halving cancel out: 1080x480 against 540x960 gives 1 and
// -1, so a match of 0.5 yields 2^0 = 1, where averaging the ratios 2 and 0.5 would give 1.25. A
// zero or negative size returns 1, which keeps the division and the logarithm defined.
float Canvas::ScaleFor(Vector2 screen, Vector2 reference, float match) {
  if (reference.x <= 0.f || reference.y <= 0.f || screen.x <= 0.f || screen.y <= 0.f) return 1.f;
  float lw = std::log2(screen.x / reference.x);
  float lh = std::log2(screen.y / reference.y);
  return std::exp2(Mathf::LerpUnclamped(lw, lh, Mathf::Clamp01(match)));
}

float Canvas::ScaleFor(Vector2 screen, Vector2 reference, ScreenMatchMode mode, float match) {
  if (mode == ScreenMatchMode::MatchWidthOrHeight) return ScaleFor(screen, reference, match);
  if (reference.x <= 0.f || reference.y <= 0.f || screen.x <= 0.f || screen.y <= 0.f) return 1.f;
  const float w = screen.x / reference.x, h = screen.y / reference.y;
  // For 1080x2400 against 540x960 the ratios are 2 and 2.5: Expand takes 2 and leaves a 540x1200
  // canvas, Shrink takes 2.5 and leaves 432x960.
  return mode == ScreenMatchMode::Expand ? std::min(w, h) : std::max(w, h);
}

void Canvas::UpdateLayout(int w, int h) {
  if (renderMode != RenderMode::ScreenSpaceOverlay || !isRootCanvas()) return;
  RectTransform* rt = rectTransform();
  if (!rt) return;
  // A scaleFactor of zero or less counts as 1, since the size below is divided by the result.
  float s = scaleMode == ScaleMode::ScaleWithScreenSize
                ? ScaleFor(Vector2(float(w), float(h)), referenceResolution, screenMatchMode, matchWidthOrHeight)
                : (scaleFactor > 0.f ? scaleFactor : 1.f);
  scale_ = s;
  // Only touch what differs, so a still screen costs no layout work.
  Vector2 half{0.5f, 0.5f};
  if (!(rt->pivot() == half)) rt->setPivot(half);
  if (!(rt->anchorMin() == Vector2::zero())) rt->setAnchorMin(Vector2::zero());
  if (!(rt->anchorMax() == Vector2::zero())) rt->setAnchorMax(Vector2::zero());
  Vector3 scale{s, s, 1.f};
  if (!(rt->localScale() == scale)) rt->setLocalScale(scale);
  if (!(rt->rotation() == Quaternion::identity())) rt->setRotation(Quaternion::identity());
  // An overlay's world units are screen pixels. At 1080x2400 with a scale of 2 the centre is (540,
  // 1200) and the size 540x1200 units, which the local scale turns back into the full screen.
  Vector3 centre{w * 0.5f, h * 0.5f, 0.f};
  if (!(rt->position() == centre)) rt->setPosition(centre);
  Vector2 size{w / s, h / s};
  if (!(rt->sizeDelta() == size)) rt->setSizeDelta(size);
}

void Canvas::ForceUpdateCanvases() {
  if (auto* sys = Runtime::Current() ? Runtime::Current()->FindService<CanvasSystem>() : nullptr) sys->UpdateLayout();
}

void Canvas::OnEnable() {
  Runtime* rt = Runtime::Current();
  rt->GetService<CanvasSystem>().Register(this);
  rt->GetService<EventSystem>();  // a canvas on screen needs pointer events
  // Fitting here lets code that runs right after enabling read final positions without waiting for
  // the system's next pass.
  if (rectTransform()) {
    rectTransform()->ForceUpdateRectTransforms();
    UpdateLayout(Screen::width(), Screen::height());
  } else {
    Debug::LogWarning("Canvas on " + gameObject()->name() + " needs a RectTransform");
  }
}

void Canvas::OnDisable() {
  if (auto* sys = Runtime::Current()->FindService<CanvasSystem>()) sys->Unregister(this);
}

}  // namespace engine
