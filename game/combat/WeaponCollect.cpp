/*
 * Gives the monster that enters the trigger a new piece to throw, then destroys the pick-up.
 */
#include "game/combat/WeaponCollect.h"

#include "engine/content/Fields.h"
#include "engine/physics/Collider.h"
#include "game/combat/StickmanDefender.h"

ENGINE_DEFINE_COMPONENT(WeaponCollect) { f.Field("weaponType", &WeaponCollect::weaponType); }

void WeaponCollect::OnTriggerEnter(engine::Collider* other) {
  if (!other) return;
  // Searches upwards, so a collider on a child object counts too.
  auto* monster = other->GetComponentInParent<StickmanDefender>();
  if (!monster) return;
  monster->currentProjectile = weaponType;
  engine::Destroy(gameObject());
}
