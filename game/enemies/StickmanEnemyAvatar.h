// Drives an enemy body's animator from the enemy's events: walking when it starts to move, idle when enabled.
#pragma once
#include <string>
#include <vector>

#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
}
class StickmanEnemy;

// API
//   SetCharacterWalking() / SetCharacterIdle() / SetCharacterAttacking()   fire the trigger (nothing without
//                                                                          an animator)
class StickmanEnemyAvatar : public engine::Behaviour {
  ENGINE_COMPONENT(StickmanEnemyAvatar, engine::Behaviour)
 public:
  engine::Ref<engine::Animator> currentAnimator;
  engine::Ref<StickmanEnemy> stickmanEnemy;  // unset: the enemy above this object
  std::string walkTrigger = "Walk";
  std::string idleTrigger = "Idle";
  std::string attackTrigger = "Attack";

  void SetCharacterWalking() { Fire(walkTrigger); }
  void SetCharacterIdle() { Fire(idleTrigger); }
  void SetCharacterAttacking() { Fire(attackTrigger); }

 protected:
  void Start() override;
  void Fire(const std::string& trigger);
  // Subscriptions end with this component.
  std::vector<engine::Subscription> subscriptions_;
};
