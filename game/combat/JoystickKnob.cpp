/*
 * Turns a pointer drag or a direction into a knob position and a value, both measured from a
 * neutral point. Initialize has to run first, since it records the neutral point, depth and
 * opacity that the other steps use. DragStep and Steer write value_, EndDrag zeroes it, and Update
 * passes it to the listeners.
 */
#include "game/combat/JoystickKnob.h"

#include <cmath>

#include "engine/content/Fields.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"

using engine::Vector2;
using engine::Vector3;

ENGINE_DEFINE_COMPONENT(JoystickKnob) {
  f.Field("pressedOpacity", &JoystickKnob::pressedOpacity)
      .Field("horizontalAxis", &JoystickKnob::horizontalAxis)
      .Field("verticalAxis", &JoystickKnob::verticalAxis)
      .Field("maxRange", &JoystickKnob::maxRange)
      .Field("uiCamera", &JoystickKnob::uiCamera)
      .Field("onValueChange", &JoystickKnob::onValueChange);
}

float JoystickKnob::Opacity() const {
  auto* g = GetComponentInParent<engine::CanvasGroup>(true);
  return g ? g->alpha : 1.f;
}

void JoystickKnob::SetOpacity(float alpha) {
  if (auto* g = GetComponentInParent<engine::CanvasGroup>(true)) g->alpha = alpha;
}

void JoystickKnob::Initialize() {
  auto* canvas = GetComponentInParent<engine::Canvas>(true);
  worldCanvas_ = canvas && canvas->renderMode == engine::Canvas::RenderMode::WorldSpace;
  if (worldCanvas_ && !uiCamera) engine::Debug::LogError("JoystickKnob: a knob on a world-space canvas needs its camera");
  Vector3 p = transform()->position();
  initialDepth_ = p.z;
  // Must be read while the knob is at rest: EndDrag restores this opacity.
  initialOpacity_ = Opacity();
  neutral_ = Vector2(p.x, p.y);
}

void JoystickKnob::DragStep(Vector2 screenPoint) {
  SetOpacity(pressedOpacity);
  Vector2 pointer = screenPoint;
  if (worldCanvas_) {
    if (!uiCamera) return;
    Vector3 camPos = uiCamera->transform()->position();
    // The screen point needs a distance from the camera; it is taken along z, which puts the
    // result on the knob's plane for a camera looking along that axis.
    float depth = std::fabs(initialDepth_ - camPos.z);
    Vector3 w = uiCamera->ScreenToWorldPoint(Vector3(screenPoint.x, screenPoint.y, depth));
    pointer = Vector2(w.x, w.y);
  }
  Vector2 offset = pointer - neutral_;
  float length = offset.magnitude();
  // With maxRange 1.5, an offset of (3, 4) has length 5 and shrinks to (0.9, 1.2), giving the
  // value (0.6, 0.8). Disabled axes are zeroed only afterwards, so with vertical off the same drag
  // still gives 0.6 across.
  if (length > maxRange && length > 0.f) offset = offset * (maxRange / length);
  if (!horizontalAxis) offset.x = 0.f;
  if (!verticalAxis) offset.y = 0.f;
  auto axis = [this](float o) {
    float t = maxRange > 0.f ? engine::Mathf::InverseLerp(0.f, maxRange, std::fabs(o)) : 0.f;
    return t * (o > 0.f ? 1.f : (o < 0.f ? -1.f : 0.f));
  };
  value_ = Vector2(axis(offset.x), axis(offset.y));
  Vector2 placed = neutral_ + offset;
  transform()->setPosition(Vector3(placed.x, placed.y, initialDepth_));
}

void JoystickKnob::Steer(Vector2 direction) {
  SetOpacity(pressedOpacity);
  // Only longer directions are cut to length 1; a half push stays half and moves the knob half of
  // maxRange.
  if (direction.magnitude() > 1.f) direction = direction.normalized();
  if (!horizontalAxis) direction.x = 0.f;
  if (!verticalAxis) direction.y = 0.f;
  value_ = direction;
  Vector2 placed = neutral_ + direction * maxRange;
  transform()->setPosition(Vector3(placed.x, placed.y, initialDepth_));
}

void JoystickKnob::EndDrag() {
  transform()->setPosition(Vector3(neutral_.x, neutral_.y, initialDepth_));
  value_ = Vector2::zero();
  SetOpacity(initialOpacity_);
}

void JoystickKnob::Update() {
  // Also raised at rest, with (0, 0), so listeners learn that the knob was let go.
  if (horizontalAxis || verticalAxis) onValueChange.Invoke(value_);
}
