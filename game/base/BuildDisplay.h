// The counter over a build area: how many pieces it still needs.
#pragma once
#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

class BuildDisplay : public engine::Behaviour {
  ENGINE_COMPONENT(BuildDisplay, engine::Behaviour)
 public:
  engine::Ref<engine::Text> buildDisplayText;

  void UpdateCount(int displayRequirements);
};
