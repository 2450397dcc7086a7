#include "game/combat/SimpleShootingWeapon.h"

#include "engine/content/Fields.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/combat/BulletController.h"
#include "game/combat/Stickman.h"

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
  for (int i = 0; i < bulletBurst; ++i) {
    if (projectile) {
      engine::GameObject* bullet = engine::Instantiate(projectile.get(), transform()->position(), engine::Quaternion::identity());
      if (bullet) {
        bullet->SetActive(true);
        if (auto* bc = bullet->GetComponent<BulletController>()) bc->stickmanEnemy = GetComponentInParent<Stickman>();
        auto* body = bullet->GetComponent<engine::Rigidbody>();
        if (!body) {
          body = bullet->AddComponent<engine::Rigidbody>();
          body->useGravity = false;
        }
        body->AddForce(direction * impulseForce, engine::ForceMode::Impulse);
      }
    }
    co_await engine::Wait::Seconds(burstPeriod);
  }
}
