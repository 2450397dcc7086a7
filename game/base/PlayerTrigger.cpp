/*
 * Filters trigger contacts down to bodies that carry ITowerInhabitant and passes them on as scene
 * events. It keeps no count, so a body with several colliders raises an event for each one.
 */
#include "game/base/PlayerTrigger.h"

#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/common/ITowerInhabitant.h"

ENGINE_DEFINE_COMPONENT(PlayerTrigger) {
  f.Field("OnSomeoneEnter", &PlayerTrigger::OnSomeoneEnter).Field("OnSomeoneExit", &PlayerTrigger::OnSomeoneExit);
}

namespace {
// Searches upwards from the collider, so one on a child object of the body counts too.
bool IsInhabitant(engine::Collider* other) {
  return other && other->gameObject()->GetComponentInParent<ITowerInhabitant>() != nullptr;
}
}  // namespace

void PlayerTrigger::OnTriggerEnter(engine::Collider* other) {
  if (IsInhabitant(other)) OnSomeoneEnter.Invoke();
}

void PlayerTrigger::OnTriggerExit(engine::Collider* other) {
  if (IsInhabitant(other)) OnSomeoneExit.Invoke();
}
