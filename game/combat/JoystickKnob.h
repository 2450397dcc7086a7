// The draggable knob inside the joystick's container: its offset from the neutral place, clamped to a range,
// is the joystick's value (each axis in -1..1), raised every frame through the value event.
#pragma once
#include "engine/content/ComponentMacros.h"
#include "engine/content/SceneEvent.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {
class Camera;
}

// API
//   Initialize()             the knob's current place becomes neutral; remembers depth and opacity
//   DragStep(screenPoint)    knob follows the pointer within maxRange; value updated
//   Steer(direction)         keys or a gamepad: the knob pushed from neutral along direction (length 0..1)
//   EndDrag()                back to neutral, value (0, 0), opacity restored
//   value()                  the current value
//   onValueChange            raised every frame while an axis is enabled (code listeners: the player control)
class JoystickKnob : public engine::Behaviour {
  ENGINE_COMPONENT(JoystickKnob, engine::Behaviour)
 public:
  float pressedOpacity = 0.5f;
  bool horizontalAxis = true;
  bool verticalAxis = true;
  float maxRange = 1.5f;  // in the units of the knob's position (pixels on an overlay canvas)
  engine::Ref<engine::Camera> uiCamera;  // converts screen points on a world-space canvas
  engine::SceneEvent<engine::Vector2> onValueChange;

  void Update() override;

  void Initialize();
  void DragStep(engine::Vector2 screenPoint);
  void Steer(engine::Vector2 direction);
  void EndDrag();
  engine::Vector2 value() const { return value_; }
  engine::Vector2 neutral() const { return neutral_; }

 private:
  engine::Vector2 neutral_;
  engine::Vector2 value_;
  float initialDepth_ = 0.f;
  float initialOpacity_ = 1.f;
  bool worldCanvas_ = false;
  void SetOpacity(float alpha);
  float Opacity() const;
};
