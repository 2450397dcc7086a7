/*
 * Repeats one leap routine while the target is within range. Update starts it and keeps the body
 * turned to the target except in the air; Jump waits, picks a landing point, crouches and hands
 * the body to a tween. The flag jumping covers the whole cycle and blocks a second one, while
 * flying covers only the arc. With the default times a cycle takes 1.5 to 2.5 s, depending on the
 * random delay.
 */
#include "game/enemies/StickmanEnemyJumper.h"

#include "engine/content/Fields.h"
#include "engine/core/Random.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"
#include "game/enemies/EnemyMoves.h"

using engine::Vector3;

ENGINE_DEFINE_COMPONENT(StickmanEnemyJumper) {
  f.Field("jumpingForce", &StickmanEnemyJumper::jumpingForce)
      .Field("randomDelayMax", &StickmanEnemyJumper::randomDelayMax)
      .Field("jumpParticles", &StickmanEnemyJumper::jumpParticles)
      .Field("jumpParticlesPosition", &StickmanEnemyJumper::jumpParticlesPosition)
      .Field("loadingTime", &StickmanEnemyJumper::loadingTime)
      .Field("jumpingTime", &StickmanEnemyJumper::jumpingTime)
      .Field("detectionRadius", &StickmanEnemyJumper::detectionRadius)
      .Field("maxJumpDistance", &StickmanEnemyJumper::maxJumpDistance)
      .Field("enemySquashSize", &StickmanEnemyJumper::enemySquashSize)
      .Field("OnJumperStomp", &StickmanEnemyJumper::OnJumperStomp);
}

void StickmanEnemyJumper::OnEnable() {
  StickmanEnemy::OnEnable();
  // The field starts out true, so it is cleared here to hold the first leap back for
  // kReadySeconds.
  jumpingEnabled = false;
  StartRoutine(EnableJumpingLater());
}

engine::Routine StickmanEnemyJumper::EnableJumpingLater() {
  co_await engine::Wait::Seconds(kReadySeconds);
  jumpingEnabled = true;
}

void StickmanEnemyJumper::Update() {
  if (!target) return;
  if (!jumping && DistanceToTarget() < detectionRadius && jumpingEnabled) StartRoutine(Jump());
  if (!flying) LookToTarget();
}

engine::Routine StickmanEnemyJumper::Jump() {
  if (!jumpingEnabled) co_return;
  jumping = true;
  co_await engine::Wait::Seconds(engine::Random::Range(0.f, randomDelayMax));

  if (!target) co_return;  // stays in the jumping state: no target, no more leaps
  const Vector3 own = transform()->position();
  // Fixed before the crouch: a monster that moves during loadingTime is not followed. With
  // maxJumpDistance 3, one standing 5 away is approached, not reached.
  markedPosition = EnemyMoves::OntoNavMesh(
      EnemyMoves::MarkLanding(own, target->transform()->position(), maxJumpDistance), own);
  const Vector3 rest = transform()->localScale();
  engine::Tweens::ScaleY(transform(), enemySquashSize, loadingTime);
  co_await engine::Wait::Seconds(loadingTime);

  // The crouch tween is ended before the height is restored, so it cannot squash the body again in
  // the air.
  engine::Tweens::Kill(transform());
  transform()->setLocalScale(rest);
  EnemyMoves::SpawnEffect(jumpParticles,
                          jumpParticlesPosition ? jumpParticlesPosition->position() : transform()->position());
  if (auto* agent = navMeshAgent.get()) agent->setEnabled(false);
  if (rb) rb->isKinematic = true;  // the arc moves the body, not physics
  flying = true;
  engine::Ref<StickmanEnemyJumper> self(this);
  engine::Tweens::Jump(transform(), markedPosition, jumpingForce, 1, jumpingTime)
      .SetEase(engine::Ease::Linear)
      .OnComplete([self] {
        StickmanEnemyJumper* s = self.get();
        if (!s) return;
        // Physics and the agent are back before OnJumperStomp fires, so its listeners find the
        // jumper grounded and steerable.
        if (s->rb) s->rb->isKinematic = false;
        if (auto* agent = s->navMeshAgent.get()) agent->setEnabled(true);
        s->flying = false;
        s->OnJumperStomp.Invoke();
      });
  co_await engine::Wait::Seconds(jumpingTime);
  jumping = false;
}
