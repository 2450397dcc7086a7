/*
 * Pairs two trigger events: entering sets moveByTransform on CharacterManager and parents its
 * currentGroundDefender to this object, leaving undoes both.
 */
#include "game/base/BridgeController.h"

#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/combat/CharacterManager.h"
#include "game/combat/StickmanDefender.h"

ENGINE_DEFINE_COMPONENT(BridgeController) {}

// The collider only decides whether the event counts; the object reparented is the manager's
// current ground defender.
void BridgeController::OnTriggerEnter(engine::Collider* other) {
  if (!other || !other->gameObject()->GetComponentInParent<StickmanDefender>()) return;
  CharacterManager* cm = CharacterManager::get();
  if (!cm) return;
  cm->moveByTransform = true;
  if (StickmanDefender* d = cm->currentGroundDefender.get()) d->transform()->SetParent(transform(), true);
}

void BridgeController::OnTriggerExit(engine::Collider* other) {
  if (!other || !other->gameObject()->GetComponentInParent<StickmanDefender>()) return;
  CharacterManager* cm = CharacterManager::get();
  if (!cm) return;
  cm->moveByTransform = false;
  // Leaves the defender without a parent, whatever its parent was before the ride.
  if (StickmanDefender* d = cm->currentGroundDefender.get()) d->transform()->SetParent(nullptr, true);
}
