/*
 * Update starts a Volley each frame the target is in range, and the flag shootingEnabled lets only
 * one of them through; the rest wait a frame and end. The one that passes delays, loads, fires the
 * guns, cools down, reopens the flag and turns the shooter.
 */
#include "game/enemies/StickmanEnemyShooter.h"

#include "engine/content/Fields.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"
#include "game/combat/SimpleShootingWeapon.h"

ENGINE_DEFINE_COMPONENT(StickmanEnemyShooter) {
  f.Field("impulseForce", &StickmanEnemyShooter::impulseForce)
      .Field("detectionRadius", &StickmanEnemyShooter::detectionRadius)
      .Field("shootingCooldown", &StickmanEnemyShooter::shootingCooldown)
      .Field("randomDelay", &StickmanEnemyShooter::randomDelay)
      .Field("loadingColor", &StickmanEnemyShooter::loadingColor)
      .Field("loadsBeforShooting", &StickmanEnemyShooter::loadsBeforShooting)
      .Field("weapons", &StickmanEnemyShooter::weapons);
}

void StickmanEnemyShooter::OnEnable() {
  shootingEnabled = true;
  StickmanEnemy::OnEnable();
  if (target) markedPosition = target->transform()->position();
}

void StickmanEnemyShooter::Update() {
  if (!target) return;
  if (DistanceToTarget() < detectionRadius) StartRoutine(Volley());
}

engine::Routine StickmanEnemyShooter::Volley() {
  if (!shootingEnabled) {
    co_await engine::Wait::NextFrame();
    co_return;
  }
  shootingEnabled = false;
  // The random part keeps shooters that notice the target together from firing in step. By default
  // a round is 0 to 0.5 s of this, then 0.7 + 1 s.
  co_await engine::Wait::Seconds(engine::Random::Range(0.f, randomDelay));

  if (!target) co_return;  // stays disabled: no target, no more volleys
  markedPosition = target->transform()->position();
  loading = true;
  if (loadsBeforShooting) MakeBlinkEffects(loadingColor, kLoadBlinkSeconds, 1, false);
  co_await engine::Wait::Seconds(kLoadSeconds);

  if (!loadsBeforShooting && target) markedPosition = target->transform()->position();
  for (auto& weapon : weapons) {
    if (!weapon) continue;
    engine::Debug::Log("Shooting already");
    // Level shots: the shooter's point is taken at the gun's height, so a gun held above the feet fires
    // outwards rather than up into the sky.
    engine::Vector3 from = transform()->position();
    from.y = weapon->transform()->position().y;
    weapon->ShootWeapon(from, impulseForce);
  }
  loading = false;
  co_await engine::Wait::Seconds(shootingCooldown);

  shootingEnabled = true;
  // Relative, so it adds 90 degrees to the current yaw and four volleys make a full circle. The
  // flag is already open, but the next shot is at least 0.7 s of loading away, so the 0.3 s turn
  // is over by then.
  engine::Tweens::Rotate(transform(), engine::Vector3(0.f, kTurnDegrees, 0.f), kTurnSeconds).SetRelative();
}
