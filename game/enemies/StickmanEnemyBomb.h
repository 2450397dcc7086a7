// The bomb: walks up, hops once, then speeds up blinking red with its fuse burning and throws itself at the
// monster; it explodes on the leap or when its fuse runs out, hurting the monster within hurtRange.
#pragma once
#include "engine/math/Color.h"
#include "game/enemies/StickmanEnemy.h"

// API
//   EnemyExplode()   explosion effect, explosionHurt to the monster within hurtRange, then the bomb's death
// A bomb killed before it explodes dies as any enemy (no blast).
class StickmanEnemyBomb : public StickmanEnemy {
  ENGINE_COMPONENT(StickmanEnemyBomb, StickmanEnemy)
 public:
  static constexpr float kFirstWait = 0.4f;
  static constexpr float kBlinkSeconds = 0.1f;
  static constexpr int kBlinkForever = 100000;

  engine::Ref<engine::GameObject> explosionParticles;
  engine::Ref<engine::GameObject> smokeParticle;
  engine::Ref<engine::Transform> smokeParticlesPlaceholder;
  float detectionRadius = 1000.f;
  float jumpToPlayerRadius = 3.f;
  float shakeAnimationDuration = 1.f;
  float initialJumpForce = 1.f;
  float speedWhenAttacking = 4.f;
  engine::Color attackingColor = engine::Color(1.f, 0.f, 0.f, 1.f);
  float finalJumpPower = 1.f;
  float jumpDuration = 1.f;
  float hurtRange = 3.f;
  float explosionHurt = 4.f;
  float autodestructionTimer = 3.f;
  bool isInAttackSequence = false;

  void EnemyExplode();

 protected:
  void Update() override;

 private:
  bool exploded_ = false;
  engine::Routine AttackSequence();
  engine::Routine SelfDestruction();
};
