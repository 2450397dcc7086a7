// Shows the floating joystick only while a finger drives it: at rest it would sit over the monster and the
// ground, so it fades out when the finger lifts and in where the finger lands.
#pragma once
#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class CanvasGroup;
}
class ZelvoJoystick;

// API
//   shownAlpha()   the group's alpha this frame goes toward: 1 while a finger, the keys or a stick hold it, 0 otherwise
class FloatingJoystickView : public engine::Behaviour {
  ENGINE_COMPONENT(FloatingJoystickView, engine::Behaviour)
 public:
  engine::Ref<ZelvoJoystick> joystick;
  engine::Ref<engine::CanvasGroup> group;  // on the joystick's container
  float fadeInSeconds = 0.06f;
  float fadeOutSeconds = 0.2f;

  void Start() override;
  void LateUpdate() override;

  float shownAlpha() const;
};
