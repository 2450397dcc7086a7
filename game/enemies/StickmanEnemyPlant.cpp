/*
 * Runs the plant as two loops side by side: the Bite routine goes through sway, shake, draw-back
 * and strike with tweens, while Update bends the stem after the head and turns the plant to its
 * target. They share the flag bitting: Bite raises it at the strike, and Update does not turn the
 * plant until it falls again. The stem does not drive the head; it is rebuilt from wherever the
 * tweens put it.
 */
#include "game/enemies/StickmanEnemyPlant.h"

#include "engine/content/Fields.h"
#include "engine/math/Quaternion.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderFields.h"
#include "engine/tube/Spline.h"
#include "engine/tube/TubeRenderer.h"
#include "engine/tween/EaseNames.h"
#include "engine/tween/Tweens.h"

using engine::Quaternion;
using engine::Vector3;

ENGINE_DEFINE_COMPONENT(StickmanEnemyPlant) {
  f.Field("splineMaker", &StickmanEnemyPlant::splineMaker)
      .Field("head", &StickmanEnemyPlant::head)
      .Field("body", &StickmanEnemyPlant::body)
      .Field("bodyMaterial", &StickmanEnemyPlant::bodyMaterial)
      .Field("attackPlaceholder", &StickmanEnemyPlant::attackPlaceholder)
      .Field("originalHeadPlaceholder", &StickmanEnemyPlant::originalHeadPlaceholder)
      .Field("headPivotPlaceholder", &StickmanEnemyPlant::headPivotPlaceholder)
      .Field("biteCooldown", &StickmanEnemyPlant::biteCooldown)
      .Field("biteSpeed", &StickmanEnemyPlant::biteSpeed)
      .Field("biteRetrieveTime", &StickmanEnemyPlant::biteRetrieveTime)
      .Field("startRadius", &StickmanEnemyPlant::startRadius)
      .Field("endRadius", &StickmanEnemyPlant::endRadius)
      .Field("attackTargetRotation", &StickmanEnemyPlant::attackTargetRotation)
      .Field("attackIdleRotation", &StickmanEnemyPlant::attackIdleRotation)
      .Field("idleRotationTime", &StickmanEnemyPlant::idleRotationTime)
      .Field("initialShakeTime", &StickmanEnemyPlant::initialShakeTime)
      .Field("initialShakeStrength", &StickmanEnemyPlant::initialShakeStrength)
      .Field("slerpFactor", &StickmanEnemyPlant::slerpFactor)
      .Field("splashParticleSystem", &StickmanEnemyPlant::splashParticleSystem)
      .Field("chargingPosition", &StickmanEnemyPlant::chargingPosition)
      .Field("chargingTime", &StickmanEnemyPlant::chargingTime)
      .Field("chargingEase", &StickmanEnemyPlant::chargingEase)
      .Field("attackRange", &StickmanEnemyPlant::attackRange);
}

void StickmanEnemyPlant::OnEnable() {
  StickmanEnemy::OnEnable();
  SetUpBody();
  StartRoutine(Bite());
  // A kinematic body is not pushed by forces or hits and a disabled agent does not steer, which
  // keeps the plant on its spot.
  if (rb) rb->isKinematic = true;
  if (auto* agent = navMeshAgent.get()) agent->setEnabled(false);
}

void StickmanEnemyPlant::SetUpBody() {
  if (!splineMaker) splineMaker = GetComponentInChildren<engine::TubeRenderer>(true);
  engine::TubeRenderer* tube = splineMaker.get();
  if (!tube) return;
  // The stem gets its own copy, so a change to its material does not reach other users of
  // bodyMaterial.
  if (bodyMaterial)
    if (auto* renderer = tube->GetComponent<engine::MeshRenderer>())
      renderer->setSharedMaterial(std::make_shared<engine::Material>(*bodyMaterial));
  // A point far from where a head would be, so the FollowHead below sees a move and builds the
  // stem at once.
  lastHead_ = Vector3(1e9f, 0.f, 0.f);
  FollowHead();
}

void StickmanEnemyPlant::FollowHead() {
  engine::TubeRenderer* tube = splineMaker.get();
  if (!tube || !head) return;
  // Measured in the tube's space, so moving or turning head and tube together costs no rebuild.
  const Vector3 tip = tube->transform()->InverseTransformPoint(head->position());
  if (Vector3::Distance(tip, lastHead_) < 1e-4f) return;  // the mesh is rebuilt only when the head moved
  lastHead_ = tip;
  // The bend sits straight above the root at 45% of the head's height: a head at (2, 4, 0) gives
  // (0, 1.8, 0), so the stem rises first and then leans over.
  const Vector3 bend(0.f, tip.y * 0.45f, 0.f);
  const std::vector<Vector3> points = engine::Spline::Subdivide({Vector3::zero(), bend, tip}, kPointsPerSegment);
  const size_t n = points.size();
  std::vector<float> radii(n);
  // The radius changes evenly by index: from 1 towards 0.5, the point halfway down the list gets
  // 0.75.
  for (size_t i = 0; i < n; ++i) radii[i] = startRadius + (endRadius - startRadius) * static_cast<float>(i) / n;
  tube->SetPoints(points, radii);
}

void StickmanEnemyPlant::Update() {
  FollowHead();
  if (bitting || !target) return;
  const Vector3 dir = target->transform()->position() - transform()->position();
  if (dir.sqrMagnitude() < 1e-8f) return;
  // Only the yaw is kept, so a higher or lower target does not tilt the plant. Each call then
  // covers slerpFactor of the turn left: at 0.2, 90 degrees become 72, then 57.6.
  const Quaternion upright = Quaternion::Euler(0.f, Quaternion::LookRotation(dir).eulerAngles().y, 0.f);
  transform()->setRotation(Quaternion::Slerp(transform()->rotation(), upright, slerpFactor));
}

// Completes what runs on body and pivot before Bite starts its next stage, so that two tweens do
// not write the same rotation.
void StickmanEnemyPlant::StopSway() {
  if (body) engine::Tweens::Complete(body.get());
  if (headPivotPlaceholder) engine::Tweens::Complete(headPivotPlaceholder.get());
}

// The cooldown comes before the range test, so even a target already in reach gets it first. With
// the default times a round takes at least 3 + 0.6 + 0.4 + 0.3 + 1 = 5.3 s, longer while the
// target stays out of reach.
engine::Routine StickmanEnemyPlant::Bite() {
  for (;;) {
    StopSway();
    for (engine::Transform* t : {body.get(), headPivotPlaceholder.get()})
      if (t) engine::Tweens::LocalRotate(t, attackIdleRotation, idleRotationTime).SetLoops(-1, engine::LoopType::Yoyo);
    co_await engine::Wait::Seconds(biteCooldown);
    auto inReach = [this] { return target && DistanceToTarget() <= attackRange; };
    co_await engine::Wait::Until(inReach);

    StopSway();
    if (headPivotPlaceholder) headPivotPlaceholder->setLocalRotation(Quaternion::identity());
    engine::Tweens::ShakePosition(transform(), initialShakeTime, initialShakeStrength, 90, 90.f, true);
    co_await engine::Wait::Seconds(initialShakeTime);

    // chargingPosition holds angles, not a place: it is the local rotation of the drawn-back pose.
    for (engine::Transform* t : {body.get(), headPivotPlaceholder.get()})
      if (t) engine::Tweens::LocalRotate(t, chargingPosition, chargingTime).SetEase(chargingEase);
    co_await engine::Wait::Seconds(chargingTime);

    StopSway();
    if (headPivotPlaceholder) headPivotPlaceholder->setLocalRotation(Quaternion::identity());
    if (body) body->setLocalRotation(Quaternion::identity());
    bitting = true;
    if (body) {
      engine::Ref<engine::Transform> bodyRef = body;
      const float back = biteRetrieveTime;
      engine::Tweens::LocalRotate(body.get(), attackTargetRotation, biteSpeed, engine::RotateMode::FastBeyond360)
          .OnComplete([bodyRef, back] {
            if (auto* b = bodyRef.get()) engine::Tweens::LocalRotate(b, Vector3::zero(), back);
          });
    }
    if (head && attackPlaceholder) {
      engine::Ref<StickmanEnemyPlant> self(this);
      engine::Tweens::Move(head.get(), attackPlaceholder->position(), biteSpeed).OnComplete([self] {
        StickmanEnemyPlant* s = self.get();
        if (!s || !s->head) return;
        if (s->splashParticleSystem) s->splashParticleSystem->Play();
        auto rested = [self] {
          if (auto* p = self.get()) p->bitting = false;
        };
        // With no home the head holds its place for biteRetrieveTime, and rested still runs.
        engine::Transform* home = s->originalHeadPlaceholder.get();
        // Beside its home under the swaying pivot, the head goes back in the pivot's space: it ends at home
        // however the body turns on the way.
        if (home && home->parent() == s->head->parent())
          engine::Tweens::LocalMove(s->head.get(), home->localPosition(), s->biteRetrieveTime).OnComplete(rested);
        else
          engine::Tweens::Move(s->head.get(), home ? home->position() : s->head->position(), s->biteRetrieveTime)
              .OnComplete(rested);
      });
    } else {
      // No flight will end and clear the flag, so it is cleared here; otherwise Update would stop
      // turning the plant for good.
      bitting = false;
    }
    co_await engine::Wait::Seconds(biteSpeed + biteRetrieveTime);
  }
}
