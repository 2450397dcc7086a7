// A target in a level: a player target that only needs shooting. Every projectile that touches it counts (a
// thrown one or not) and is destroyed whole; the weapon the monster holds is no projectile here. The last hit
// removes it from the targets, pops its score effect and, a moment later, its death effect. Near the monster on the first pass through the levels it may show the finger tutorial.
#pragma once
#include "game/common/PlayerTarget.h"

// API
//   EndSequence()          out of the targets, score effect, waitTimeUntilDestroy, death effect, destroyed
//   IsOutOfScreen(t)       its viewport point is not strictly inside 0..1 on both axes
//   HittableCooldown()     no hit counts for 0.3 s (nothing starts it)
class TargetController : public PlayerTarget {
  ENGINE_COMPONENT(TargetController, PlayerTarget)
 public:
  static constexpr float kCooldownSeconds = 0.3f;
  static constexpr const char* kProjectileLayer = "Projectile";

  float waitTimeUntilDestroy = 0.5f;
  bool showsTutorial = true;
  float minDistanceToShowTutorial = 10.f;
  bool hittable = true;

  void Update() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void EndSequence();
  static bool IsOutOfScreen(engine::Transform* target);
  void HittableCooldown();

 private:
  bool ending_ = false;
  engine::Routine End();
  engine::Routine Cooldown();
};
