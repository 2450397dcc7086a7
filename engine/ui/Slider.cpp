/*
 * Holds a value inside a range and shows it through the anchors of the fill and the handle.
 * Pointer input becomes a fraction of the track, then a value, and ends in setValue like a change
 * from code, so clamping, rounding, visuals and the event are handled in one place. The value read
 * from content waits in valueField_ until OnEnable applies it.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/content/Fields.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

ENGINE_ENUM_NAMES(engine::Slider::Direction, {"LeftToRight", 0}, {"RightToLeft", 1}, {"BottomToTop", 2},
                  {"TopToBottom", 3})

namespace engine {

ENGINE_DEFINE_COMPONENT(Slider) {
  f.Field("fillRect", &Slider::fillRect)
      .Field("handleRect", &Slider::handleRect)
      .Field("direction", &Slider::direction)
      .Field("minValue", &Slider::minValue)
      .Field("maxValue", &Slider::maxValue)
      .Field("wholeNumbers", &Slider::wholeNumbers)
      .Field("value", &Slider::valueField_)
      .Field("onValueChanged", &Slider::onValueChanged);
}

float Slider::normalizedValue() const {
  // An empty range has no fraction to divide out, so the slider is drawn at its start.
  if (maxValue == minValue) return 0.f;
  return Mathf::InverseLerp(minValue, maxValue, value_);
}

void Slider::setNormalizedValue(float t) { setValue(Mathf::Lerp(minValue, maxValue, t)); }

void Slider::setValue(float v, bool notify) {
  // The limits are sorted for the clamp only. With minValue 10 and maxValue 0, the value 10 still
  // sits at fraction 0.
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = Mathf::Clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  bool changed = v != value_;
  // Both copies are written because OnEnable reads valueField_: a slider switched off and on keeps
  // its current value.
  value_ = valueField_ = v;
  UpdateVisuals();
  if (changed && notify) onValueChanged.Invoke(v);
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  // Applying the content's value is not a change to report, so listeners are not called.
  setValue(valueField_, false);
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  float t = normalizedValue();
  bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
  bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  int axis = vertical ? 1 : 0;
  auto setAxis = [&](Vector2 v, float x) {
    if (axis == 0) v.x = x; else v.y = x;
    return v;
  };
  if (RectTransform* fill = fillRect.get()) {
    Vector2 amin = fill->anchorMin(), amax = fill->anchorMax();
    // At t = 0.25 the fill spans 0 to 0.25 of its parent, or 0.75 to 1 when reversed. The other
    // axis keeps its anchors.
    amin = setAxis(amin, reverse ? 1.f - t : 0.f);
    amax = setAxis(amax, reverse ? 1.f : t);
    fill->setAnchorMin(amin);
    fill->setAnchorMax(amax);
  }
  if (RectTransform* handle = handleRect.get()) {
    float at = reverse ? 1.f - t : t;
    handle->setAnchorMin(setAxis(handle->anchorMin(), at));
    handle->setAnchorMax(setAxis(handle->anchorMax(), at));
  }
}

void Slider::SetFromPointer(const PointerEventData& e) {
  // The track is the fill's parent (or the slider's own rect).
  RectTransform* track = nullptr;
  // The fill itself can't be the measure, as its own size changes with the value.
  if (RectTransform* fill = fillRect.get()) track = dynamic_cast<RectTransform*>(fill->parent());
  if (!track) track = dynamic_cast<RectTransform*>(transform());
  if (!track) return;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(track, e.position, nullptr, local)) return;
  Rect r = track->rect();
  bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
  bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  // A track with r.x = -100 and width 200 gives 0.25 for local.x = -50, which becomes 0.75 when
  // reversed. A track without size gives 0.
  float t = vertical ? (r.height > 0 ? (local.y - r.y) / r.height : 0.f) : (r.width > 0 ? (local.x - r.x) / r.width : 0.f);
  t = Mathf::Clamp01(t);
  setNormalizedValue(reverse ? 1.f - t : t);
}

void Slider::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (IsInteractable()) SetFromPointer(e);
}

void Slider::OnDrag(PointerEventData& e) {
  if (IsInteractable()) SetFromPointer(e);
}

void Slider::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

}  // namespace engine
