// The look of a shrinking rock pile: one object per size, largest first; each gathered piece shows the next.
#pragma once
#include <vector>

#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// API
//   GatherRock()   hides the shown size and shows the next one (after the last, nothing)
class RockContainer : public engine::Behaviour {
  ENGINE_COMPONENT(RockContainer, engine::Behaviour)
 public:
  std::vector<engine::Ref<engine::GameObject>> rockLevels;
  int index_ = 0;

  void Start() override;
  void GatherRock();
};
