#include "game/combat/BoxingGloveController.h"

#include "engine/content/Fields.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/CharacterManager.h"
#include "game/combat/StickmanDefender.h"

using engine::Vector3;

ENGINE_DEFINE_COMPONENT(BoxingGloveController) {
  f.Field("repelingForce", &BoxingGloveController::repelingForce)
      .Field("parentEnemy", &BoxingGloveController::parentEnemy)
      .Field("collisionParticles", &BoxingGloveController::collisionParticles);
}

namespace {
// Runs on the player control, so that the stun ends even when the boxer dies within the second.
engine::Routine EndStun(float seconds) {
  co_await engine::Wait::Seconds(seconds);
  if (CharacterManager* cm = CharacterManager::get()) cm->characterCanMove = true;
}
}  // namespace

void BoxingGloveController::Start() { parentEnemy = GetComponentInParent<Stickman>(); }

void BoxingGloveController::OnCollisionEnter(const engine::Collision& collision) {
  engine::GameObject* other = collision.collider ? collision.collider->gameObject() : collision.gameObject;
  auto* monster = other ? other->GetComponentInParent<StickmanDefender>() : nullptr;
  if (!monster) return;
  if (collisionParticles) {
    engine::GameObject* fx = engine::Instantiate(collisionParticles.get(), transform()->position(), engine::Quaternion::identity());
    if (fx) fx->SetActive(true);
  }
  Vector3 boxer = parentEnemy ? parentEnemy->transform()->position() : transform()->position();
  Vector3 direction = monster->transform()->position() - boxer;
  direction.y = 0.f;
  direction = direction.normalized();
  auto* body = monster->rb ? monster->rb.get() : monster->GetComponent<engine::Rigidbody>();
  CharacterManager* cm = CharacterManager::get();
  if (cm) cm->characterCanMove = false;
  if (body) {
    body->isKinematic = false;
    body->MovePosition(monster->transform()->position() + direction * repelingForce);
  }
  if (cm) cm->StartRoutine(EndStun(kStunSeconds));
}
