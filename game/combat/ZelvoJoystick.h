// The floating joystick: a touch on the play area (outside the UI) brings it under the finger and drags the
// knob; releasing sends it back to its resting place. A touch that starts on an enemy or a destroyable object
// is a target tap, and starts the joystick only when held for holdTime. The keys and a gamepad's stick push
// the same knob from its resting place while no finger holds it, so every device steers through one control.
#pragma once
#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/input/Input.h"
#include "engine/math/Vector2.h"
#include "game/drawing/IPlayJoystick.h"

namespace engine {
class Image;
}
class JoystickKnob;

// API
//   InitJoystick()                  shows the container at its resting place
//   GetHoldTime() / SetHoldTime()   the hold needed over an enemy or destroyable object
//   RestingPlace()                  (screen width / 2, screen height / defaultPosHeight)
//   inUse()                         a finger drags the knob or the keys or a stick push it
class ZelvoJoystick : public engine::Behaviour, public IPlayJoystick {
  ENGINE_COMPONENT(ZelvoJoystick, engine::Behaviour)
 public:
  static constexpr float kCastLength = 30.f;

  engine::Ref<engine::Image> jsContainer;
  engine::Ref<JoystickKnob> joystick;
  bool dragging = false;
  float defaultPosHeight = 5.2f;
  float holdTime = 0.2f;
  float raycastRadius = 0.1f;
  float touchTime = 0.f;
  engine::Touch touch;
  bool newTouch = false;
  bool longPress = false;
  bool isOverObject = false;
  bool steering = false;  // the keys or the stick hold the knob

  void Start() override;
  void Update() override;
  void OnDisable() override;

  void InitJoystick() override;
  float GetHoldTime() const { return holdTime; }
  void SetHoldTime(float newTime) { holdTime = newTime; }
  engine::Vector2 RestingPlace() const;
  bool inUse() const { return dragging || steering; }

 private:
  engine::Subscription onGameStart_, knobToMovement_;
  int finger_ = -1;  // the touch that holds the knob while dragging
  void DetectHold();
  void SteerFromKeysAndStick();
  void StopSteering();
  void PlaceAtRest();
  bool OverEnemyOrDestroyable(engine::Vector2 screen) const;
  // True when the finger is over screen-space UI (world-space canvases belong to their scene objects).
  static bool OverScreenUi(int fingerId);
};
