// The mole: squashes, shakes and hops, then digs in (hidden, invincible, a dust trail above it) and tunnels to
// a point next to the monster, at most maxUndergroundDistance away, where it pops out again.
#pragma once
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "game/enemies/StickmanEnemy.h"

namespace engine {
class ParticleSystem;
class Renderable;
}  // namespace engine

// A surfacing point with no room (off the navigation mesh, in a wall) is moved to the nearest point of the
// mesh; with none near, the mole comes up where it dug in. Its squash is undone when it surfaces.
class StickmanEnemyMole : public StickmanEnemy {
  ENGINE_COMPONENT(StickmanEnemyMole, StickmanEnemy)
 public:
  static constexpr float kReadySeconds = 1.f;
  static constexpr float kHoleDepth = 0.6f;
  static constexpr float kHoleGrowSeconds = 0.1f;
  static constexpr float kHoleStaySeconds = 3.f;
  static constexpr float kHoleShrinkSeconds = 1.5f;

  float randomDelayMax = 1.f;
  float detectionRadius = 12.f;
  float diggingTime = 1.2f;
  float loadingTime = 0.5f;
  float maxUndergroundDistance = 6.f;
  engine::Ref<engine::GameObject> digParticles, digParticlesOut;
  engine::Ref<engine::ParticleSystem> diggingParticles;
  engine::Ref<engine::Transform> digParticlesPosition;
  float enemySquashSize = 0.4f;
  float diggingCooldown = 2.f;
  engine::SceneEvent<> OnMoleDig;
  engine::SceneEvent<> OnMoleStopDigging;
  engine::Vector3 markedPosition;
  bool digging = false;
  bool diggingEnabled = true;
  bool onSurface = true;
  std::vector<engine::Ref<engine::Renderable>> meshRenderers;
  engine::AnimationCurve animationCurve;
  engine::Ref<engine::GameObject> shadowObject;
  engine::Ref<engine::GameObject> groundHolePrefab;
  float jumpForce = 1.f;
  float jumpDuration = 0.5f;
  float shakeStrength = 0.2f;
  float shakeDuration = 0.3f;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  engine::Routine EnableDiggingLater();
  engine::Routine Dig();
  void Hop();
  void OpenHole();
  void ShowBody(bool on);
};
