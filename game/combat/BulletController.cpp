#include "game/combat/BulletController.h"

#include "engine/content/Fields.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "game/combat/StickmanDefender.h"

ENGINE_DEFINE_COMPONENT(BulletController) {
  f.Field("bulletAttack", &BulletController::bulletAttack)
      .Field("stickmanEnemy", &BulletController::stickmanEnemy)
      .Field("delayedAutodestroy", &BulletController::delayedAutodestroy)
      .Field("hitParticles", &BulletController::hitParticles);
}

void BulletController::Start() { StartRoutine(AutoDestroy()); }

engine::Routine BulletController::AutoDestroy() {
  co_await engine::Wait::Seconds(delayedAutodestroy);
  End();
}

void BulletController::End() {
  if (ended_) return;
  ended_ = true;
  if (hitParticles) {
    engine::GameObject* fx = engine::Instantiate(hitParticles.get(), transform()->position(), engine::Quaternion::identity());
    if (fx) fx->SetActive(true);
  }
  engine::Destroy(gameObject());
}

void BulletController::OnCollisionEnter(const engine::Collision& collision) {
  if (ended_) return;
  engine::GameObject* other = collision.collider ? collision.collider->gameObject() : collision.gameObject;
  if (other)
    if (auto* monster = other->GetComponentInParent<StickmanDefender>()) monster->GetDamage(bulletAttack, transform());
  End();
}
