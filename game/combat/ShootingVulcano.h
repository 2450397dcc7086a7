// A launcher in the level: during play, after an initial delay, it pulses and throws a copy of its projectile
// every shootFrequency seconds; each copy is removed 2 s later.
#pragma once
#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class Rigidbody;
class Transform;
}  // namespace engine

class ShootingVulcano : public engine::Behaviour {
  ENGINE_COMPONENT(ShootingVulcano, engine::Behaviour)
 public:
  static constexpr float kProjectileLifetime = 2.f;
  static constexpr float kPulse = -0.01f;

  float shootFrequency = 3.f;
  float initialDelay = 0.f;
  float shootCount = 0.f;
  engine::Ref<engine::Rigidbody> projectilePrefab;
  engine::Vector3 shootForce;
  engine::Ref<engine::Transform> shootPoint;
  float animTime = 0.15f;

  void Start() override;
  void Update() override;
  void Shoot();
};
