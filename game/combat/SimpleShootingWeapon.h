// A gun the shooter enemy fires on its own beat: a burst of bullets away from the shooter.
#pragma once
#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class ParticleSystem;
}

// API
//   ShootWeapon(shooterPosition, impulseForce)   bulletBurst bullets, burstPeriod apart, along weapon - shooter
class SimpleShootingWeapon : public engine::Behaviour {
  ENGINE_COMPONENT(SimpleShootingWeapon, engine::Behaviour)
 public:
  engine::Ref<engine::GameObject> projectile;
  engine::Ref<engine::ParticleSystem> shootParticles;
  int bulletBurst = 1;
  float burstPeriod = 0.1f;

  void ShootWeapon(engine::Vector3 shooterPosition, float impulseForce);

 private:
  engine::Routine Burst(engine::Vector3 direction, float impulseForce);
};
