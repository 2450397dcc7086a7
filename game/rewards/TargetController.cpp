#include "game/rewards/TargetController.h"

#include "engine/content/Fields.h"
#include "engine/core/LayerMask.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/render/ParticleSystem.h"
#include "game/combat/Projectile.h"
#include "game/combat/StickmanDefender.h"
#include "game/ui/TutorialHelper.h"
#include "game/ui/UIManager.h"

ENGINE_DEFINE_COMPONENT(TargetController) {
  f.Field("waitTimeUntilDestroy", &TargetController::waitTimeUntilDestroy)
      .Field("showsTutorial", &TargetController::showsTutorial)
      .Field("minDistanceToShowTutorial", &TargetController::minDistanceToShowTutorial)
      .Field("hittable", &TargetController::hittable)
      .Method("HittableCooldown", &TargetController::HittableCooldown);
}

bool TargetController::IsOutOfScreen(engine::Transform* target) { return !TutorialHelper::OnScreen(target); }

void TargetController::Update() {
  if (!showsTutorial || ending_ || !TutorialHelper::WantsFinger(transform(), minDistanceToShowTutorial)) return;
  if (UIManager* hud = UIManager::get()) hud->ActivateFingerTutorial();
}

void TargetController::OnCollisionEnter(const engine::Collision& collision) {
  engine::Collider* other = collision.collider;
  if (!other || !hittable || ending_) return;
  engine::GameObject* go = other->gameObject();
  if (go->layer() != engine::LayerMask::NameToLayer(kProjectileLayer)) return;
  // The weapon in the monster's hand is not a shot: destroying its collider left a weapon whose every throw
  // flew through enemies and the floor for the rest of the level.
  if (go->GetComponentInParent<StickmanDefender>(true)) return;
  // The whole shot goes, not only the part that touched (a drawn weapon's collider sits on a child).
  Projectile* projectile = go->GetComponentInParent<Projectile>(true);
  engine::Destroy(projectile ? projectile->gameObject() : go);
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
