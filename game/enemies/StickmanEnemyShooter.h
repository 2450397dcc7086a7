// The shooter: stands where it is and, while the monster is within its detection radius, fires a volley from
// each of its guns (SimpleShootingWeapon) along the gun's own direction, then turns a quarter turn; so its
// volleys sweep round like a lawn sprinkler.
#pragma once
#include <vector>

#include "engine/math/Color.h"
#include "game/enemies/StickmanEnemy.h"

class SimpleShootingWeapon;

// A shooter with no guns still loads, blinks and turns, and fires nothing.
class StickmanEnemyShooter : public StickmanEnemy {
  ENGINE_COMPONENT(StickmanEnemyShooter, StickmanEnemy)
 public:
  static constexpr float kLoadSeconds = 0.7f;
  static constexpr float kTurnDegrees = 90.f;
  static constexpr float kTurnSeconds = 0.3f;
  static constexpr float kLoadBlinkSeconds = 0.1f;

  float impulseForce = 4.f;
  float detectionRadius = 9.f;
  float shootingCooldown = 1.f;
  bool shootingEnabled = false;
  bool loading = false;
  float randomDelay = 0.5f;
  engine::Vector3 markedPosition;
  engine::Color loadingColor = engine::Color(1.f, 1.f, 0.3f, 1.f);
  bool loadsBeforShooting = true;
  std::vector<engine::Ref<SimpleShootingWeapon>> weapons;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  engine::Routine Volley();
};
