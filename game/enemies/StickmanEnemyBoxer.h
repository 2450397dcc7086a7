// The boxer: walks up to the monster, winds its arms back, shakes, and punches with arms that stretch out on
// their pivots; the gloves (BoxingGloveController) shove the monster away and stun its steering.
#pragma once
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "game/enemies/StickmanEnemy.h"

namespace engine {
class ParticleSystem;
}

// API
//   RetractArms()   gloves' colliders off, pivots back to their short z scale, colliders on again when done
// The boxing sequence (wind-up, shake, punch, retract, cooldown) lasts loading + shake + throw + retrieve
// seconds, then boxingCooldown before the next; the gloves follow their markers every frame.
class StickmanEnemyBoxer : public StickmanEnemy {
  ENGINE_COMPONENT(StickmanEnemyBoxer, StickmanEnemy)
 public:
  static constexpr float kReadySeconds = 1.f;

  float detectionRange = 1.5f;
  float initialShakeTime = 1.f;
  float initialShakeForce = 1.f;
  engine::AnimationCurve initialShakeAnimationCurve;
  float throwPunchDuration = 0.8f;
  float retrievePunchDuration = 1.f;
  engine::Ease throwPunchEase = engine::Ease::Linear;
  engine::Ease retrievePunchEase = engine::Ease::Linear;
  float loadingTime = 1.f;
  float lodingPunchBackMovement = -2.f;
  std::vector<engine::Ref<engine::ParticleSystem>> loadingParticles;
  engine::Ref<engine::Transform> leftArm, leftArmGlove, leftArmPivot, leftArmFollowGlove;
  float maxScaleLeftArmPivot = 1.f, minScaleLeftArmPivot = 0.2f;
  engine::Ref<engine::Transform> rightArm, rightArmGlove, rightArmPivot, rightArmFollowPivot;
  float maxScaleRightArmPivot = 1.f, minScaleRightArmPivot = 0.2f;
  engine::Vector3 originalPosition, originalPositionLeft;
  float boxingCooldown = 2.f;
  float rotationLerp = 0.2f;
  bool boxing = false;
  bool boxingEnabled = false;
  engine::Ref<engine::GameObject> collisionParticles;
  engine::Vector3 adjustingOffset;

  void RetractArms();
  void OnCollisionEnter(const engine::Collision& collision) override;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  engine::Routine EnableBoxingLater();
  engine::Routine BoxingSequence();
  void SmoothTurn();
  void SetGloveColliders(bool on);
};
