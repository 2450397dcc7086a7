// A value between a minimum and a maximum shown by a fill rectangle (and a handle), set by pressing or
// dragging along it. Setting `value` from code moves the fill as well.
#pragma once
#include "engine/content/SceneEvent.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
  ENGINE_COMPONENT(Slider, engine::Selectable)
 public:
  enum class Direction { LeftToRight = 0, RightToLeft, BottomToTop, TopToBottom };

  Ref<RectTransform> fillRect;    // stretched from the start to the value
  Ref<RectTransform> handleRect;  // placed at the value
  Direction direction = Direction::LeftToRight;
  float minValue = 0.f;
  float maxValue = 1.f;
  bool wholeNumbers = false;
  SceneEvent<float> onValueChanged;

  float value() const { return value_; }
  // Clamped (and rounded with wholeNumbers); fires onValueChanged when it changes and `notify`.
  void setValue(float v, bool notify = true);
  float normalizedValue() const;
  void setNormalizedValue(float t);

  void OnPointerDown(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnInitializePotentialDrag(PointerEventData& e) override;

  void OnEnable() override;

 private:
  float value_ = 0.f;
  float valueField_ = 0.f;  // the content's "value"
  void UpdateVisuals();
  void SetFromPointer(const PointerEventData& e);
};

}  // namespace engine
