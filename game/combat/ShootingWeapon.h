// A gun held by an enemy: while the monster is within its detection radius it turns its enemy towards it and
// fires bullets at it after a random delay, optionally squashing and blinking to load first, then cools down.
#pragma once
#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {
class ParticleSystem;
class Transform;
}  // namespace engine
class Stickman;

class ShootingWeapon : public engine::Behaviour {
  ENGINE_COMPONENT(ShootingWeapon, engine::Behaviour)
 public:
  static constexpr float kLoadSeconds = 0.7f;
  static constexpr float kLoadScaleY = 0.1f;
  static constexpr float kUnloadSeconds = 0.3f;

  float impulseForce = 5.f;
  engine::Ref<engine::GameObject> projectile;
  engine::Ref<engine::Transform> target;
  float detectionRadius = 6.f;
  float shootingCooldown = 2.f;
  bool shootingEnabled = false;
  bool loading = false;
  float randomDelay = 0.5f;
  engine::Ref<Stickman> parentStickmanEnemy;
  engine::Vector3 markedPosition;
  engine::Ref<engine::ParticleSystem> shootParticles;
  engine::Color loadingColor = engine::Color(1.f, 1.f, 0.f, 1.f);
  bool loadsBeforShooting = false;

  void Start() override;
  void Update() override;

 private:
  engine::Routine Shoot();
};
