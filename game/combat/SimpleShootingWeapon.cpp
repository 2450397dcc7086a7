/*
 * Plays the muzzle particles once and fires a burst from a routine, with the direction fixed when
 * ShootWeapon is called. A weapon that moves during the burst still fires along that first line.
 */
#include "game/combat/SimpleShootingWeapon.h"

#include "engine/content/Fields.h"
#include "engine/render/ParticleSystem.h"
#include "game/combat/BulletController.h"

ENGINE_DEFINE_COMPONENT(SimpleShootingWeapon) {
  f.Field("projectile", &SimpleShootingWeapon::projectile)
      .Field("shootParticles", &SimpleShootingWeapon::shootParticles)
      .Field("bulletBurst", &SimpleShootingWeapon::bulletBurst)
      .Field("burstPeriod", &SimpleShootingWeapon::burstPeriod);
}

void SimpleShootingWeapon::ShootWeapon(engine::Vector3 shooterPosition, float impulseForce) {
  if (shootParticles) shootParticles->Play();
  StartRoutine(Burst((transform()->position() - shooterPosition).normalized(), impulseForce));
}

engine::Routine SimpleShootingWeapon::Burst(engine::Vector3 direction, float impulseForce) {
  // With bulletBurst 3 and burstPeriod 0.1 the bullets leave at about 0, 0.1 and 0.2 s.
  for (int i = 0; i < bulletBurst; ++i) {
    BulletController::Fire(projectile.get(), this, direction * impulseForce);
    co_await engine::Wait::Seconds(burstPeriod);
  }
}
