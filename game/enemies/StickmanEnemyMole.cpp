/*
 * Moves the mole by repeated digs: it crouches, shakes, hops, vanishes, slides unseen to a marked
 * point and comes up there. Dig is one long routine whose waits match the lengths of the tweens it
 * starts, while tween callbacks do the work tied to a tween's end, such as opening the hole or
 * restoring the agent. The flag digging blocks a second dig, and onSurface tells Update when to
 * turn the body. The hole is a separate object with its own chain of tweens, so it does not depend
 * on the mole living on.
 */
#include "game/enemies/StickmanEnemyMole.h"

#include "engine/content/Fields.h"
#include "engine/core/Random.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderable.h"
#include "engine/tween/Tweens.h"
#include "game/combat/HealthBarController.h"
#include "game/enemies/EnemyMoves.h"

using engine::Vector3;

ENGINE_DEFINE_COMPONENT(StickmanEnemyMole) {
  f.Field("randomDelayMax", &StickmanEnemyMole::randomDelayMax)
      .Field("detectionRadius", &StickmanEnemyMole::detectionRadius)
      .Field("diggingTime", &StickmanEnemyMole::diggingTime)
      .Field("loadingTime", &StickmanEnemyMole::loadingTime)
      .Field("maxUndergroundDistance", &StickmanEnemyMole::maxUndergroundDistance)
      .Field("digParticles", &StickmanEnemyMole::digParticles)
      .Field("digParticlesOut", &StickmanEnemyMole::digParticlesOut)
      .Field("diggingParticles", &StickmanEnemyMole::diggingParticles)
      .Field("digParticlesPosition", &StickmanEnemyMole::digParticlesPosition)
      .Field("enemySquashSize", &StickmanEnemyMole::enemySquashSize)
      .Field("diggingCooldown", &StickmanEnemyMole::diggingCooldown)
      .Field("OnMoleDig", &StickmanEnemyMole::OnMoleDig)
      .Field("OnMoleStopDigging", &StickmanEnemyMole::OnMoleStopDigging)
      .Field("animationCurve", &StickmanEnemyMole::animationCurve)
      .Field("shadowObject", &StickmanEnemyMole::shadowObject)
      .Field("groundHolePrefab", &StickmanEnemyMole::groundHolePrefab)
      .Field("jumpForce", &StickmanEnemyMole::jumpForce)
      .Field("jumpDuration", &StickmanEnemyMole::jumpDuration)
      .Field("shakeStrength", &StickmanEnemyMole::shakeStrength)
      .Field("shakeDuration", &StickmanEnemyMole::shakeDuration);
}

void StickmanEnemyMole::OnEnable() {
  StickmanEnemy::OnEnable();
  StartRoutine(EnableDiggingLater());
  // Rebuilt at each enable; without the clear, a second enable would list the renderers twice.
  meshRenderers.clear();
  for (engine::Renderable* r : EnemyMoves::BodyRenderers(gameObject())) {
    // The health bar stays visible: a player can still see where the mole will come up.
    if (healthBarController && r->transform()->IsChildOf(healthBarController->transform())) continue;
    meshRenderers.emplace_back(r);
  }
  // The mole is moved by tweens and its agent, and nothing in the dig hands the body back to
  // physics.
  if (rb) rb->isKinematic = true;
}

engine::Routine StickmanEnemyMole::EnableDiggingLater() {
  co_await engine::Wait::Seconds(kReadySeconds);
  diggingEnabled = true;
}

void StickmanEnemyMole::Update() {
  if (!target) return;
  if (!digging && DistanceToTarget() < detectionRadius && diggingEnabled) StartRoutine(Dig());
  if (onSurface) LookToTarget();
}

void StickmanEnemyMole::Hop() {
  // Start and end are the same point, so the mole goes up and lands where it stood.
  engine::Tweens::Jump(transform(), transform()->position(), jumpForce, 1, jumpDuration).SetEase(engine::Ease::Linear);
}

void StickmanEnemyMole::ShowBody(bool on) {
  // Only the renderers are switched, so the object stays active and its routine and tunnel tween
  // keep running while it is hidden.
  for (auto& r : meshRenderers)
    if (auto* renderer = r.get()) renderer->setEnabled(on);
}

engine::Routine StickmanEnemyMole::Dig() {
  if (!diggingEnabled) co_return;
  digging = true;
  // The cooldown comes before the dig, so it also delays the first one.
  co_await engine::Wait::Seconds(diggingCooldown);
  co_await engine::Wait::Seconds(engine::Random::Range(0.f, randomDelayMax));

  if (!target) co_return;  // stays in the digging state: no target, no more digs
  // Read after the cooldown because the last dig's growth runs on for half of jumpDuration after
  // digging is cleared. The cooldown should be at least that long: with a jumpDuration of 1 s, a
  // height read before 0.5 s could be short of full and would become the new rest height.
  const float restY = transform()->localScale().y;
  engine::Tweens::ScaleY(transform(), enemySquashSize, loadingTime);
  co_await engine::Wait::Seconds(loadingTime);

  engine::Ref<StickmanEnemyMole> self(this);
  engine::Tweens::ShakePosition(transform(), shakeDuration, Vector3(0.f, shakeStrength, 0.f), 90, 90.f, true)
      .OnComplete([self] {
        StickmanEnemyMole* s = self.get();
        if (!s) return;
        // Chained to the shake's end, since both tweens move the position. The callback starts the
        // hop itself instead of using Hop, as it needs to open the hole on landing.
        engine::Tweens::Jump(s->transform(), s->transform()->position(), s->jumpForce, 1, s->jumpDuration)
            .SetEase(engine::Ease::Linear)
            .OnComplete([self] {
              if (auto* m = self.get()) m->OpenHole();
            });
      });
  // Covers the shake and the hop that follows it: 0.5 s and 0.4 s would make 0.9 s.
  co_await engine::Wait::Seconds(shakeDuration + jumpDuration);

  if (!target) co_return;
  const Vector3 own = transform()->position();
  // Chosen only now, as the mole goes under, so the aim uses the monster's latest position; moves
  // made during the tunnelling are not followed.
  markedPosition = EnemyMoves::OntoNavMesh(
      EnemyMoves::MarkLanding(own, target->transform()->position(), maxUndergroundDistance), own);
  // Holds from here until the tunnel wait is over, the same stretch in which the body is hidden.
  invincible = true;
  if (shadowObject) shadowObject->SetActive(false);
  OnMoleDig.Invoke();
  onSurface = false;
  EnemyMoves::Show(diggingParticles.get(), true);
  EnemyMoves::SpawnEffect(digParticles, digParticlesPosition ? digParticlesPosition->position() : own);
  // Off during the slide, so that the agent does not steer against the tween; the tween's callback
  // turns it on again at the far end.
  if (auto* agent = navMeshAgent.get()) agent->setEnabled(false);
  ShowBody(false);
  {
    auto tunnel = engine::Tweens::Move(transform(), markedPosition, diggingTime);
    // An empty curve leaves the tunnel on its default ease.
    if (!animationCurve.keys.empty()) tunnel.SetEase(animationCurve);
    tunnel.OnComplete([self] {
      StickmanEnemyMole* s = self.get();
      if (!s) return;
      if (auto* agent = s->navMeshAgent.get()) agent->setEnabled(true);
      s->OnMoleStopDigging.Invoke();
    });
  }
  co_await engine::Wait::Seconds(diggingTime);

  if (shadowObject) shadowObject->SetActive(true);
  invincible = false;
  // The body is still squashed from the crouch, and grows back during the first half of the hop
  // out. Scale and jump change different properties, so the two tweens can share the transform.
  engine::Tweens::ScaleY(transform(), restY, jumpDuration * 0.5f);
  Hop();
  if (diggingParticles) diggingParticles->Stop();
  EnemyMoves::SpawnEffect(digParticlesOut, digParticlesPosition ? digParticlesPosition->position() : transform()->position());
  onSurface = true;
  ShowBody(true);
  // Cleared last, so Update cannot start the next dig until the mole is visible and vulnerable
  // again.
  digging = false;
}

void StickmanEnemyMole::OpenHole() {
  if (!groundHolePrefab) return;
  engine::GameObject* hole = engine::Instantiate(groundHolePrefab.get(), transform()->position(),
                                                 groundHolePrefab->transform()->rotation());
  if (!hole) return;
  hole->SetActive(true);
  engine::Transform* t = hole->transform();
  // The full size is read before the scale is set to zero, as it is the size the hole grows back
  // to.
  const Vector3 full = t->localScale();
  t->setPosition(t->position() + Vector3::down() * kHoleDepth);
  t->setLocalScale(Vector3::zero());
  // Both callbacks hold the hole by Ref, so one destroyed early ends the chain quietly.
  engine::Ref<engine::GameObject> holeRef(hole);
  engine::Tweens::Scale(t, full, kHoleGrowSeconds).OnComplete([holeRef] {
    engine::GameObject* h = holeRef.get();
    if (!h) return;
    engine::Tweens::Scale(h->transform(), Vector3::zero(), kHoleShrinkSeconds)
        .SetDelay(kHoleStaySeconds)
        .OnComplete([holeRef] {
          if (auto* g = holeRef.get()) engine::Destroy(g);
        });
  });
}
