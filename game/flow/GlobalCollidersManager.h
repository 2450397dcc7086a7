// Switches on the scene-wide colliders that fit the current level: boss, bonus or normal.
#pragma once
#include <vector>

#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class GlobalCollidersManager : public engine::Behaviour {
  ENGINE_COMPONENT(GlobalCollidersManager, engine::Behaviour)
 public:
  // All inactive in the scene data until chosen.
  std::vector<engine::Ref<engine::GameObject>> normalLevelColliders;
  std::vector<engine::Ref<engine::GameObject>> bonusLevelColliders;
  std::vector<engine::Ref<engine::GameObject>> bossLevelColliders;

  void Start() override;
};
