/*
 * Runs an enemy's gun as one routine per shot: random delay, loading time, bullet, cooldown.
 * Update asks for a shot in every frame the target is in range, and shootingEnabled lets only one
 * of those routines through until its cooldown is over. The point aimed at is kept in
 * markedPosition, so a shot already under way can finish after its target has gone.
 */
#include "game/combat/ShootingWeapon.h"

#include "engine/content/Fields.h"
#include "engine/core/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "game/combat/BulletController.h"
#include "game/combat/CharacterManager.h"
#include "game/combat/StickmanDefender.h"

using engine::Vector3;

ENGINE_DEFINE_COMPONENT(ShootingWeapon) {
  f.Field("impulseForce", &ShootingWeapon::impulseForce)
      .Field("projectile", &ShootingWeapon::projectile)
      .Field("target", &ShootingWeapon::target)
      .Field("detectionRadius", &ShootingWeapon::detectionRadius)
      .Field("shootingCooldown", &ShootingWeapon::shootingCooldown)
      .Field("randomDelay", &ShootingWeapon::randomDelay)
      .Field("shootParticles", &ShootingWeapon::shootParticles)
      .Field("loadingColor", &ShootingWeapon::loadingColor)
      .Field("loadsBeforShooting", &ShootingWeapon::loadsBeforShooting);
}

void ShootingWeapon::Start() {
  shootingEnabled = true;
  CharacterManager* cm = CharacterManager::get();
  // The current ground defender, when there is one, replaces a target set in the scene.
  if (cm && cm->currentGroundDefender) target = cm->currentGroundDefender->transform();
  parentStickmanEnemy = GetComponentInParent<Stickman>();
  if (target) markedPosition = target->position();
}

void ShootingWeapon::Update() {
  if (!target) return;
  if (Vector3::Distance(target->position(), transform()->position()) < detectionRadius) StartRoutine(Shoot());
  if (parentStickmanEnemy) {
    engine::Transform* enemy = parentStickmanEnemy->transform();
    Vector3 to = target->position() - enemy->position();
    // Dropping the height difference keeps the enemy upright; straight above or below the target
    // no direction is left, so the turn is skipped.
    to.y = 0.f;
    if (to.magnitude() > 1e-5f) enemy->setRotation(engine::Quaternion::LookRotation(to, Vector3::up()));
  }
}

// Routines started while a shot is in progress end here after one frame.
engine::Routine ShootingWeapon::Shoot() {
  if (!shootingEnabled) {
    co_await engine::Wait::NextFrame();
    co_return;
  }
  shootingEnabled = false;
  co_await engine::Wait::Seconds(engine::Random::Range(0.f, randomDelay));
  if (!target) {
    shootingEnabled = true;  // ready again should a target come back
    co_return;
  }
  markedPosition = target->position();
  engine::Ref<Stickman> enemy = parentStickmanEnemy;
  // Taken before the squash, so that the unloading tween knows which height to return to.
  float restY = enemy ? enemy->transform()->localScale().y : 1.f;
  if (loadsBeforShooting && enemy) {
    loading = true;
    engine::Tweens::ScaleY(enemy->transform(), kLoadScaleY, kLoadSeconds).SetEase(engine::Ease::InOutQuad);
    enemy->MakeBlinkEffects(loadingColor, 0.1f, 1, false);
  }
  co_await engine::Wait::Seconds(kLoadSeconds);
  // A gun that loads keeps the aim it took before loading, which lets the target step aside during
  // those 0.7 s; the others aim afresh at the moment of firing.
  if (!loadsBeforShooting && target) markedPosition = target->position();
  BulletController::Fire(projectile.get(), this, (markedPosition - transform()->position()).normalized() * impulseForce);
  if (loadsBeforShooting && enemy)
    engine::Tweens::ScaleY(enemy->transform(), restY, kUnloadSeconds).SetEase(engine::Ease::InBounce);
  if (shootParticles) shootParticles->Play();
  loading = false;
  co_await engine::Wait::Seconds(shootingCooldown);
  shootingEnabled = true;
}
