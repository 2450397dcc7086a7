/*
 * Alternates between walking at the target and a timed punch, with two flags as the gate. While
 * boxing is set, Update leaves steering and turning alone and BoxingSequence owns the body;
 * boxingEnabled holds back the next punch until the cooldown is over. The punch is made by
 * stretching the arm pivots along z, and Update moves each glove to its marker so that it travels
 * with the arm. RetractArms serves both as the starting pose and as the end of each punch.
 */
#include "game/enemies/StickmanEnemyBoxer.h"

#include "engine/content/Fields.h"
#include "engine/math/Quaternion.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/EaseNames.h"
#include "engine/tween/Tweens.h"
#include "game/combat/StickmanDefender.h"
#include "game/enemies/EnemyMoves.h"

using engine::Quaternion;
using engine::Vector3;

ENGINE_DEFINE_COMPONENT(StickmanEnemyBoxer) {
  f.Field("detectionRange", &StickmanEnemyBoxer::detectionRange)
      .Field("initialShakeTime", &StickmanEnemyBoxer::initialShakeTime)
      .Field("initialShakeForce", &StickmanEnemyBoxer::initialShakeForce)
      .Field("initialShakeAnimationCurve", &StickmanEnemyBoxer::initialShakeAnimationCurve)
      .Field("throwPunchDuration", &StickmanEnemyBoxer::throwPunchDuration)
      .Field("retrievePunchDuration", &StickmanEnemyBoxer::retrievePunchDuration)
      .Field("throwPunchEase", &StickmanEnemyBoxer::throwPunchEase)
      .Field("retrievePunchEase", &StickmanEnemyBoxer::retrievePunchEase)
      .Field("loadingTime", &StickmanEnemyBoxer::loadingTime)
      .Field("lodingPunchBackMovement", &StickmanEnemyBoxer::lodingPunchBackMovement)
      .Field("loadingParticles", &StickmanEnemyBoxer::loadingParticles)
      .Field("leftArm", &StickmanEnemyBoxer::leftArm)
      .Field("leftArmGlove", &StickmanEnemyBoxer::leftArmGlove)
      .Field("leftArmPivot", &StickmanEnemyBoxer::leftArmPivot)
      .Field("maxScaleLeftArmPivot", &StickmanEnemyBoxer::maxScaleLeftArmPivot)
      .Field("minScaleLeftArmPivot", &StickmanEnemyBoxer::minScaleLeftArmPivot)
      .Field("leftArmFollowGlove", &StickmanEnemyBoxer::leftArmFollowGlove)
      .Field("rightArm", &StickmanEnemyBoxer::rightArm)
      .Field("rightArmGlove", &StickmanEnemyBoxer::rightArmGlove)
      .Field("rightArmPivot", &StickmanEnemyBoxer::rightArmPivot)
      .Field("maxScaleRightArmPivot", &StickmanEnemyBoxer::maxScaleRightArmPivot)
      .Field("minScaleRightArmPivot", &StickmanEnemyBoxer::minScaleRightArmPivot)
      .Field("rightArmFollowPivot", &StickmanEnemyBoxer::rightArmFollowPivot)
      .Field("boxingCooldown", &StickmanEnemyBoxer::boxingCooldown)
      .Field("rotationLerp", &StickmanEnemyBoxer::rotationLerp)
      .Field("collisionParticles", &StickmanEnemyBoxer::collisionParticles)
      .Field("adjustingOffset", &StickmanEnemyBoxer::adjustingOffset)
      .Method("RetractArms", &StickmanEnemyBoxer::RetractArms);
}

void StickmanEnemyBoxer::OnEnable() {
  StickmanEnemy::OnEnable();
  baseEnemyBehaviourActivated = true;
  StartRoutine(EnableBoxingLater());
  // Puts the arms in their short pose from the start, with the glove colliders off until that
  // retraction is done.
  RetractArms();
}

engine::Routine StickmanEnemyBoxer::EnableBoxingLater() {
  co_await engine::Wait::Seconds(kReadySeconds);
  boxingEnabled = true;
}

void StickmanEnemyBoxer::Update() {
  // Without a target nothing below runs, the glove following included.
  if (!target) return;
  if (!boxing) {
    MoveTowardsTarget();
    SmoothTurn();
    if (DistanceToTarget() <= detectionRange && boxingEnabled) {
      // Set before the routine starts, so the next frame cannot start a second one.
      boxing = true;
      StartRoutine(BoxingSequence());
    }
  }
  // Outside the boxing check on purpose: the gloves have to follow the arms during the punch as
  // well as on the walk.
  if (leftArmGlove && leftArmFollowGlove) leftArmGlove->setPosition(leftArmFollowGlove->position());
  if (rightArmGlove && rightArmFollowPivot) rightArmGlove->setPosition(rightArmFollowPivot->position());
}

void StickmanEnemyBoxer::SmoothTurn() {
  const Vector3 dir = target->transform()->position() - transform()->position();
  // Closer than 0.0001 units there is no usable direction, so the current rotation stays.
  if (dir.sqrMagnitude() < 1e-8f) return;
  const Quaternion full = Quaternion::LookRotation(dir);
  Vector3 euler = full.eulerAngles();
  const Quaternion upright = Quaternion::Euler(0.f, euler.y, 0.f);
  // Blends from the full look rotation, tilt included, towards the upright one that keeps only the
  // yaw. At rotationLerp 0 the whole tilt stays, at 1 the body is upright, and at 0.2 it has gone
  // a fifth of the way.
  transform()->setRotation(Quaternion::Slerp(full, upright, rotationLerp));
}

void StickmanEnemyBoxer::SetGloveColliders(bool on) {
  for (engine::Transform* glove : {leftArmGlove.get(), rightArmGlove.get()})
    if (glove)
      if (auto* box = glove->GetComponent<engine::BoxCollider>()) box->setEnabled(on);
}

void StickmanEnemyBoxer::RetractArms() {
  // Off while the arms come back, so the returning gloves do not hit anything.
  SetGloveColliders(false);
  // The tween may finish after the boxer is gone, so its callback goes through a Ref and checks
  // it.
  engine::Ref<StickmanEnemyBoxer> self(this);
  // The left pivot's tween is the clock for both gloves; the right one has the same duration and
  // needs no callback. With no left pivot there is nothing to wait for, and the colliders come
  // straight back on.
  if (leftArmPivot) {
    engine::Tweens::ScaleZ(leftArmPivot.get(), minScaleLeftArmPivot, retrievePunchDuration)
        .SetEase(retrievePunchEase)
        .OnComplete([self] {
          if (auto* s = self.get()) s->SetGloveColliders(true);
        });
  } else {
    SetGloveColliders(true);
  }
  if (rightArmPivot)
    engine::Tweens::ScaleZ(rightArmPivot.get(), minScaleRightArmPivot, retrievePunchDuration).SetEase(retrievePunchEase);
}

engine::Routine StickmanEnemyBoxer::BoxingSequence() {
  // Agent and physics are held for the whole sequence, so the wind-up, shake and punch happen on
  // one spot; both are released after the arms are back.
  if (auto* agent = navMeshAgent.get()) agent->setIsStopped(true);
  if (rb) rb->isKinematic = true;
  for (auto& p : loadingParticles) EnemyMoves::Show(p.get(), true);
  if (leftArm) {
    // The rest position is recorded before the wind-up moves the arm, as the punch has to restore
    // it.
    originalPositionLeft = leftArm->localPosition();
    engine::Tweens::LocalMoveZ(leftArm.get(), lodingPunchBackMovement, loadingTime);
  }
  if (rightArm) {
    originalPosition = rightArm->localPosition();
    engine::Tweens::LocalMoveZ(rightArm.get(), lodingPunchBackMovement, loadingTime);
  }
  co_await engine::Wait::Seconds(loadingTime);

  for (auto& p : loadingParticles) EnemyMoves::Show(p.get(), false);
  {
    auto shake = engine::Tweens::ShakePosition(transform(), initialShakeTime, initialShakeForce, 90, 90.f, true);
    // An empty curve has no shape to follow, so the shake keeps its default ease.
    if (!initialShakeAnimationCurve.keys.empty()) shake.SetEase(initialShakeAnimationCurve);
  }
  co_await engine::Wait::Seconds(initialShakeTime);

  // The punch: arms back in place at once, pivots stretched out.
  if (leftArm) {
    // Killed before the position is written, or a wind-up tween still running would pull the arm
    // back again.
    engine::Tweens::Kill(leftArm.get());
    leftArm->setLocalPosition(originalPositionLeft);
  }
  if (rightArm) {
    engine::Tweens::Kill(rightArm.get());
    rightArm->setLocalPosition(originalPosition);
  }
  if (leftArmPivot)
    engine::Tweens::ScaleZ(leftArmPivot.get(), maxScaleLeftArmPivot, throwPunchDuration).SetEase(throwPunchEase);
  if (rightArmPivot)
    engine::Tweens::ScaleZ(rightArmPivot.get(), maxScaleRightArmPivot, throwPunchDuration).SetEase(throwPunchEase);
  co_await engine::Wait::Seconds(throwPunchDuration);

  RetractArms();
  // Waits out the retraction started above. With the default times the body is held for 1 + 1 +
  // 0.8 + 1 = 3.8 s, and a further 2 s of cooldown follow in which it can walk.
  co_await engine::Wait::Seconds(retrievePunchDuration);

  if (rb) rb->isKinematic = false;
  if (auto* agent = navMeshAgent.get()) agent->setIsStopped(false);
  // Both flags change without a wait between them, so Update never sees boxing off while
  // boxingEnabled is still on from the last punch.
  boxing = false;
  boxingEnabled = false;
  co_await engine::Wait::Seconds(boxingCooldown);
  boxingEnabled = true;
  co_await engine::Wait::NextFrame();
}

void StickmanEnemyBoxer::OnCollisionEnter(const engine::Collision& collision) {
  StickmanEnemy::OnCollisionEnter(collision);
  engine::GameObject* other = collision.gameObject;
  if (!other || !boxing) return;
  // The search goes up through the parents, so touching a collider on a child of the monster
  // counts too.
  if (!other->GetComponentInParent<StickmanDefender>()) return;
  EnemyMoves::SpawnEffect(collisionParticles, other->transform()->position() + adjustingOffset);
}
