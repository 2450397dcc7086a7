#include "game/rewards/TargetController.h"

#include "engine/content/Fields.h"
#include "engine/core/LayerMask.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "game/combat/CharacterManager.h"
#include "game/combat/StickmanDefender.h"
#include "game/flow/GameManager.h"
#include "game/ui/UIManager.h"

ENGINE_DEFINE_COMPONENT(TargetController) {
  f.Field("waitTimeUntilDestroy", &TargetController::waitTimeUntilDestroy)
      .Field("showsTutorial", &TargetController::showsTutorial)
      .Field("minDistanceToShowTutorial", &TargetController::minDistanceToShowTutorial)
      .Field("hittable", &TargetController::hittable)
      .Method("HittableCooldown", &TargetController::HittableCooldown);
}

bool TargetController::IsOutOfScreen(engine::Transform* target) {
  engine::Camera* cam = engine::Camera::main();
  if (!cam || !target) return true;
  const engine::Vector3 v = cam->WorldToViewportPoint(target->position());
  return !(v.x > 0.f && v.x < 1.f && v.y > 0.f && v.y < 1.f);
}

void TargetController::Update() {
  if (!showsTutorial || ending_) return;
  GameManager* gm = GameManager::get();
  CharacterManager* cm = CharacterManager::get();
  StickmanDefender* monster = cm ? cm->currentGroundDefender.get() : nullptr;
  if (!gm || !monster || gm->currentState != GameState::Playing || !gm->IsFirstLoop()) return;
  if (engine::Vector3::Distance(monster->transform()->position(), transform()->position()) > minDistanceToShowTutorial)
    return;
  if (IsOutOfScreen(transform())) return;
  if (UIManager* hud = UIManager::get()) hud->ActivateFingerTutorial();
}

void TargetController::OnCollisionEnter(const engine::Collision& collision) {
  engine::Collider* other = collision.collider;
  if (!other || !hittable || ending_) return;
  engine::GameObject* go = other->gameObject();
  if (go->layer() != engine::LayerMask::NameToLayer(kProjectileLayer)) return;
  engine::Destroy(go);
  --hitsToDestroy;
  OnPlayerTargetHit.Invoke();
  if (hitsToDestroy <= 0) EndSequence();
}

void TargetController::EndSequence() {
  if (ending_) return;
  ending_ = true;
  StartRoutine(End());
}

engine::Routine TargetController::End() {
  RemoveFromTargets();
  PlayEffect(scoreParticles.get(), transform()->position());
  co_await engine::Wait::Seconds(waitTimeUntilDestroy);
  PlayEffect(deathParticles.get(), transform()->position());
  DestroySelf();
}

void TargetController::HittableCooldown() { StartRoutine(Cooldown()); }

engine::Routine TargetController::Cooldown() {
  hittable = false;
  co_await engine::Wait::Seconds(kCooldownSeconds);
  hittable = true;
}
