// Lets content switch the object it sits on on or off from an event binding ("Show", "Hide", "SetActive").
#pragma once
#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"

namespace engine {

class ActiveToggle : public Behaviour {
  ENGINE_COMPONENT(ActiveToggle, Behaviour)
 public:
  void Show() { SetActive(true); }
  void Hide() { SetActive(false); }
  void SetActive(bool active);
};

}  // namespace engine
