/*
 * Hurts each fighter that enters the trigger unless it is a StickmanDefender, and removes the
 * blast after blastSeconds when that is above zero.
 */
#include "game/combat/RadialExplosion.h"

#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/combat/StickmanDefender.h"

ENGINE_DEFINE_COMPONENT(RadialExplosion) { f.Field("blastSeconds", &RadialExplosion::blastSeconds); }

void RadialExplosion::Start() {
  if (blastSeconds > 0.f) engine::Destroy(gameObject(), blastSeconds);
}

void RadialExplosion::OnTriggerEnter(engine::Collider* other) {
  if (!other) return;
  // The collider may sit on a child object, so the fighter is searched for upwards.
  Stickman* fighter = other->GetComponentInParent<Stickman>();
  if (fighter && !dynamic_cast<StickmanDefender*>(fighter)) fighter->GetDamage(kDamage, transform());
}
