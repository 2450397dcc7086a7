/*
 * Fire spawns a bullet at the shooter and pushes it off; from then on the bullet runs itself. Its
 * Start begins a lifetime timer, and either that timer or the first collision leads to End, which
 * shows the hit particles and destroys the object. The ended_ flag is shared by both ways out, so
 * the bullet ends once.
 */
#include "game/combat/BulletController.h"

#include "engine/content/Fields.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/StickmanDefender.h"

ENGINE_DEFINE_COMPONENT(BulletController) {
  f.Field("bulletAttack", &BulletController::bulletAttack)
      .Field("stickmanEnemy", &BulletController::stickmanEnemy)
      .Field("delayedAutodestroy", &BulletController::delayedAutodestroy)
      .Field("hitParticles", &BulletController::hitParticles);
}

engine::GameObject* BulletController::Fire(engine::GameObject* bulletTemplate, engine::Component* shooter,
                                           engine::Vector3 impulse) {
  if (!bulletTemplate || !shooter) return nullptr;
  engine::GameObject* bullet =
      engine::Instantiate(bulletTemplate, shooter->transform()->position(), engine::Quaternion::identity());
  if (!bullet) return nullptr;
  bullet->SetActive(true);
  // The shooter may be a part such as a hand or muzzle, so the fighter is looked for among its
  // parents too.
  if (auto* bc = bullet->GetComponent<BulletController>()) bc->stickmanEnemy = shooter->GetComponentInParent<Stickman>();
  auto* body = bullet->GetComponent<engine::Rigidbody>();
  // A template without a body gets one with gravity off, so it flies straight; a body of its own
  // keeps its settings.
  if (!body) {
    body = bullet->AddComponent<engine::Rigidbody>();
    body->useGravity = false;
  }
  // As an impulse, the speed gained depends on the body's mass: 10 on a mass of 2 gives 5 units
  // per second.
  body->AddForce(impulse, engine::ForceMode::Impulse);
  return bullet;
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
  // Several contacts can arrive for one bullet; only the first may deal damage.
  if (ended_) return;
  engine::GameObject* other = collision.collider ? collision.collider->gameObject() : collision.gameObject;
  if (other)
    if (auto* monster = other->GetComponentInParent<StickmanDefender>()) monster->GetDamage(bulletAttack, transform());
  // Whatever was hit ends the bullet, though only the monster takes damage, and that comes first,
  // while the bullet's transform is still there to pass on.
  End();
}
