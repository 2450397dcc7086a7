// The plant: rooted to the spot, it sways and turns to the monster; when the monster is within attackRange
// (after its bite cooldown) it shakes, draws back and bites with its head, which flies out on a tapering tube
// stem. The bite hurts through the plain contact hit of the head.
#pragma once
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/tween/Ease.h"
#include "game/enemies/StickmanEnemy.h"

namespace engine {
class ParticleSystem;
class TubeRenderer;
}  // namespace engine

// The stem is a tube (splineMaker) through three points in its own space: its root, a bend above the root and
// the head, smoothed with 16 points a segment and tapering from startRadius to endRadius; it follows the head
// every frame.
class StickmanEnemyPlant : public StickmanEnemy {
  ENGINE_COMPONENT(StickmanEnemyPlant, StickmanEnemy)
 public:
  static constexpr int kPointsPerSegment = 16;
  static constexpr float kShakeVibrato = 90.f;

  engine::Ref<engine::TubeRenderer> splineMaker;
  engine::Ref<engine::Transform> head;
  engine::Ref<engine::Transform> body;
  engine::MaterialPtr bodyMaterial;
  engine::Ref<engine::Transform> attackPlaceholder;
  engine::Ref<engine::Transform> originalHeadPlaceholder;
  engine::Ref<engine::Transform> headPivotPlaceholder;
  float biteCooldown = 3.f;
  float biteSpeed = 0.3f;
  float biteRetrieveTime = 1.f;
  float startRadius = 1.f;
  float endRadius = 0.5f;
  engine::Vector3 attackTargetRotation;
  engine::Vector3 attackIdleRotation = engine::Vector3(0.f, 0.f, 8.f);
  float idleRotationTime = 0.3f;
  float initialShakeTime = 0.6f;
  float initialShakeStrength = 0.5f;
  float slerpFactor = 0.2f;
  engine::Ref<engine::ParticleSystem> splashParticleSystem;
  engine::Vector3 chargingPosition = engine::Vector3(-25.f, 0.f, 0.f);
  float chargingTime = 0.4f;
  engine::Ease chargingEase = engine::Ease::Linear;
  float attackRange = 3.f;
  bool bitting = false;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  engine::Vector3 lastHead_ = engine::Vector3(1e9f, 0.f, 0.f);
  engine::Routine Bite();
  void SetUpBody();
  void FollowHead();
  void StopSway();
};
