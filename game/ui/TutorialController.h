// A movable tutorial mask: a highlight that content brings up over what the player should press next and
// takes away once it is done. The object it sits on is the mask.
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
class TutorialController : public engine::Behaviour {
  ENGINE_COMPONENT(TutorialController, engine::Behaviour)
 public:
  void SetTutorialMask(engine::Vector3 position);
  void SetTutorialMaskOn(engine::GameObject* target);
  void HideTutorial();
};
