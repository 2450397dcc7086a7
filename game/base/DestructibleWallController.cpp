/*
 * Trigger enters and exits keep a list of attackers, and while that list is not empty Update adds
 * up frame time and starts one sinking step per elapsed period. DestroyWall starts the same step
 * directly, without touching the timer.
 */
#include "game/base/DestructibleWallController.h"

#include <algorithm>

#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "game/common/IWallAttacker.h"

ENGINE_DEFINE_COMPONENT(DestructibleWallController) {
  f.Field("downLevel", &DestructibleWallController::downLevel)
      .Field("OnWallDestrution", &DestructibleWallController::OnWallDestrution)
      .Field("destructionPeriod", &DestructibleWallController::destructionPeriod)
      .Method("DestroyWall", &DestructibleWallController::DestroyWall)
      .Method("ClearWallAttackers", &DestructibleWallController::ClearWallAttackers);
}

namespace {
IWallAttacker* AttackerOf(engine::Collider* other) {
  return other ? other->gameObject()->GetComponentInChildren<IWallAttacker>() : nullptr;
}
}  // namespace

void DestructibleWallController::Start() { wallAttackers_.clear(); }

void DestructibleWallController::OnTriggerEnter(engine::Collider* other) {
  IWallAttacker* attacker = AttackerOf(other);
  if (!attacker) return;
  // An attacker is listed once, however many of its colliders enter, so the erase on exit has one
  // entry to remove.
  if (std::any_of(wallAttackers_.begin(), wallAttackers_.end(),
                  [&](const Attacker& a) { return a.attacker == attacker; }))
    return;
  // The interface pointer alone cannot tell whether its object still exists, so a Ref to the same
  // object's component is stored beside it.
  wallAttackers_.push_back({attacker, engine::Ref<engine::Component>(dynamic_cast<engine::Component*>(attacker))});
}

void DestructibleWallController::OnTriggerExit(engine::Collider* other) {
  if (IWallAttacker* attacker = AttackerOf(other))
    std::erase_if(wallAttackers_, [&](const Attacker& a) { return a.attacker == attacker; });
  ClearWallAttackers();
}

// Attackers still standing in the zone stay listed: only the dead and the switched-off ones go.
void DestructibleWallController::ClearWallAttackers() {
  // The Ref is tested first, so the raw pointer is not called once its object is gone.
  std::erase_if(wallAttackers_, [](const Attacker& a) { return !a.alive || a.attacker->IsWallAttackerDeath(); });
}

void DestructibleWallController::Update() {
  if (wallAttackers_.empty()) return;
  destructionCounter += engine::Time::deltaTime();
  // With a period of 1 and frames of 0.4 s the counter runs 0.4, 0.8, 1.2, then sinks the wall and
  // restarts at 0, dropping the extra 0.2.
  if (destructionCounter > destructionPeriod) {
    destructionCounter = 0.f;
    StartRoutine(Sink());
  }
}

void DestructibleWallController::DestroyWall() { StartRoutine(Sink()); }

engine::Routine DestructibleWallController::Sink() {
  co_await engine::Wait::NextFrame();
  engine::Transform* t = transform();
  // Relative move: downLevel is taken off the current height. The event below is raised as the
  // tween starts, not when it ends.
  engine::Tweens::LocalMoveY(t, -downLevel, kSinkSeconds).SetRelative();
  OnWallDestrution.Invoke();
}
