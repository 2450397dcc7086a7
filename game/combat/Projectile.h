// What every launched piece becomes: on its first solid contact it hurts the enemy or breaks the money block
// it met and shrinks away in 0.1 s; anything else leaves it resting 0.25 s (a piercing one flies on for
// 1.5 s, its colliders triggers) before it shrinks away in 0.15 s. A thrown one that has dropped below the
// arena (out through a gap, or with no collider left) is destroyed.
#pragma once
#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"

// API
//   ContactStep(other)     the contact rules; run by solid contacts (or trigger entries when piercing)
//   removalPending()       a removal (either kind) has started
class Projectile : public engine::Behaviour {
  ENGINE_COMPONENT(Projectile, engine::Behaviour)
 public:
  static constexpr float kHitShrinkSeconds = 0.1f;
  static constexpr float kRestSeconds = 0.25f;
  static constexpr float kPiercingSeconds = 1.5f;
  static constexpr float kRestShrinkSeconds = 0.15f;
  static constexpr float kLostBelow = -5.f;  // height under every arena floor

  bool alreadyCollided = false;
  bool isPiercingProjectile = false;
  bool isThrown = false;

  void Awake() override;
  void Update() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnTriggerEnter(engine::Collider* other) override;

  void ContactStep(engine::Collider* other);
  bool removalPending() const { return removalStarted_ || alreadyCollided; }

 private:
  bool removalStarted_ = false;
  void DisableColliders();
  engine::Routine DelayedRemoval();
};
