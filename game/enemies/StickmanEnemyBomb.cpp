/*
 * Runs the bomb as two timed routines that race to the same explosion. Update starts the attack
 * sequence once the target is in range, and from then on only turns and steers the body. The
 * sequence hops, starts the fuse, lets Update chase through movesTowardsTarget, and leaps when
 * close. Both routines end in EnemyExplode, where a flag lets the first one through.
 */
#include "game/enemies/StickmanEnemyBomb.h"

#include "engine/content/Fields.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"
#include "game/combat/StickmanDefender.h"
#include "game/enemies/EnemyMoves.h"

using engine::Vector3;

ENGINE_DEFINE_COMPONENT(StickmanEnemyBomb) {
  f.Field("explosionParticles", &StickmanEnemyBomb::explosionParticles)
      .Field("smokeParticle", &StickmanEnemyBomb::smokeParticle)
      .Field("smokeParticlesPlaceholder", &StickmanEnemyBomb::smokeParticlesPlaceholder)
      .Field("detectionRadius", &StickmanEnemyBomb::detectionRadius)
      .Field("jumpToPlayerRadius", &StickmanEnemyBomb::jumpToPlayerRadius)
      .Field("shakeAnimationDuration", &StickmanEnemyBomb::shakeAnimationDuration)
      .Field("initialJumpForce", &StickmanEnemyBomb::initialJumpForce)
      .Field("speedWhenAttacking", &StickmanEnemyBomb::speedWhenAttacking)
      .Field("attackingColor", &StickmanEnemyBomb::attackingColor)
      .Field("finalJumpPower", &StickmanEnemyBomb::finalJumpPower)
      .Field("jumpDuration", &StickmanEnemyBomb::jumpDuration)
      .Field("hurtRange", &StickmanEnemyBomb::hurtRange)
      .Field("explosionHurt", &StickmanEnemyBomb::explosionHurt)
      .Field("autodestructionTimer", &StickmanEnemyBomb::autodestructionTimer)
      .Method("EnemyExplode", &StickmanEnemyBomb::EnemyExplode);
}

void StickmanEnemyBomb::Update() {
  if (!target) return;
  // isInAttackSequence is not cleared here or in the sequence, so the attack starts once per bomb.
  if (DistanceToTarget() <= detectionRadius && !isInAttackSequence) {
    isInAttackSequence = true;
    StartRoutine(AttackSequence());
  }
  LookToTarget();
  if (movesTowardsTarget) {
    baseEnemyBehaviourActivated = true;
    MoveTowardsTarget();
  }
}

engine::Routine StickmanEnemyBomb::AttackSequence() {
  co_await engine::Wait::Seconds(kFirstWait);
  // The jump ends where it began, so the bomb hops on the spot; the wait below matches its length.
  engine::Tweens::Jump(transform(), transform()->position(), initialJumpForce, 1, shakeAnimationDuration)
      .SetEase(engine::Ease::Linear);
  co_await engine::Wait::Seconds(shakeAnimationDuration);

  EnemyMoves::SpawnEffect(smokeParticle,
                          smokeParticlesPlaceholder ? smokeParticlesPlaceholder->position() : transform()->position(),
                          smokeParticlesPlaceholder ? smokeParticlesPlaceholder.get() : transform());
  movesTowardsTarget = true;
  if (auto* agent = navMeshAgent.get()) agent->speed = speedWhenAttacking;
  MakeBlinkEffects(attackingColor, kBlinkSeconds, kBlinkForever, true);
  // The fuse runs beside the chase and is not stopped by the leap. With a 3 s fuse and a 1 s leap,
  // a bomb that gets close 2.8 s in would explode from the leap at 3.3 s, so the fuse sets it off
  // first at 3 s.
  StartRoutine(SelfDestruction());
  // A lost target also ends the wait, so the sequence goes on to explode without a leap.
  auto close = [this] { return !target || DistanceToTarget() <= jumpToPlayerRadius; };
  co_await engine::Wait::Until(close);

  StopBlinking();
  movesTowardsTarget = false;
  if (target) {
    // Agent and physics let go of the body before the tween takes it, or they would compete over
    // its position.
    if (auto* agent = navMeshAgent.get()) agent->setEnabled(false);
    if (rb) rb->isKinematic = true;
    engine::Tweens::Jump(transform(), target->transform()->position(), finalJumpPower, 1, jumpDuration)
        .SetEase(engine::Ease::Linear);
  }
  // Half the leap's length: the blast comes at the middle of the arc, not on landing.
  co_await engine::Wait::Seconds(jumpDuration * 0.5f);
  EnemyExplode();
}

engine::Routine StickmanEnemyBomb::SelfDestruction() {
  co_await engine::Wait::Seconds(autodestructionTimer);
  EnemyExplode();
}

void StickmanEnemyBomb::EnemyExplode() {
  // The leap and the fuse may both come due; the bomb goes off once.
  if (exploded_ || isDead) return;
  // Set before the damage and Die, so a call made while those run returns at the guard.
  exploded_ = true;
  EnemyMoves::SpawnEffect(explosionParticles, transform()->position());
  if (target && DistanceToTarget() <= hurtRange) {
    StickmanDefender* monster = target->GetComponent<StickmanDefender>();
    if (!monster) monster = target->GetComponentInChildren<StickmanDefender>();
    if (monster) monster->GetDamage(explosionHurt, transform());
  }
  Die();
}
