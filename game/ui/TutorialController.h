// A movable tutorial mask: a highlight that content brings up over what the player should press next and
// takes away once it is done. The object it sits on is the mask; it beats gently while shown.
#pragma once
#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
}

// API
//   SetTutorialMask(position)    show the mask at a world position
//   SetTutorialMaskOn(target)    show it over `target` (bound in content with the target as argument)
//   HideTutorial()               hide it
//   pulseScale                   the beat's largest scale (1: no beat)
class TutorialController : public engine::Behaviour {
  ENGINE_COMPONENT(TutorialController, engine::Behaviour)
 public:
  static constexpr float kBeatSeconds = 0.45f;
  float pulseScale = 1.08f;

  void SetTutorialMask(engine::Vector3 position);
  void SetTutorialMaskOn(engine::GameObject* target);
  void HideTutorial();
};
