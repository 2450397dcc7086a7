/*
 * Turns the ground monster's first entry into a zone into one call: the game manager for a finish
 * line, the enemy controller otherwise. The identity check comes before the flag is set, so other
 * bodies passing through do not use the zone up.
 */
#include "game/enemies/OnDefenderEnterTrigger.h"

#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/CharacterManager.h"
#include "game/combat/StickmanDefender.h"
#include "game/enemies/EnemyController.h"
#include "game/flow/GameManager.h"

ENGINE_DEFINE_COMPONENT(OnDefenderEnterTrigger) {
  f.Field("isFinishLine", &OnDefenderEnterTrigger::isFinishLine).Field("alreadyCalled", &OnDefenderEnterTrigger::alreadyCalled);
}

void OnDefenderEnterTrigger::Awake() {
  if (!isFinishLine) return;
  // Finish lines are authored at half their playing width.
  engine::Vector3 s = transform()->localScale();
  s.x *= 2.f;
  transform()->setLocalScale(s);
}

void OnDefenderEnterTrigger::OnTriggerEnter(engine::Collider* other) {
  if (alreadyCalled || !other) return;
  // Without a manager or a ground monster the zone stays unspent and can still fire later.
  CharacterManager* cm = CharacterManager::get();
  StickmanDefender* defender = cm ? cm->currentGroundDefender.get() : nullptr;
  if (!defender) return;
  engine::GameObject* monster = defender->gameObject();
  engine::Rigidbody* body = other->attachedRigidbody();
  // The monster may touch with a collider on a child object, so a match through the attached body
  // counts as well.
  if (other->gameObject() != monster && !(body && body->gameObject() == monster)) return;
  if (isFinishLine) {
    if (GameManager* gm = GameManager::get()) gm->OnFinishLineReached();
  } else if (EnemyController* controller = EnemyController::get()) {
    controller->SpawnNextWave();
  }
  alreadyCalled = true;
}
