/*
 * Exposes a thrown weapon's hit effect and split switch to content data.
 */
#include "game/combat/ThrowableWeapon.h"

#include "engine/content/Fields.h"

ENGINE_DEFINE_COMPONENT(ThrowableWeapon) {
  f.Field("onImpactParticles", &ThrowableWeapon::onImpactParticles)
      .Field("splitInMultipleShoots", &ThrowableWeapon::splitInMultipleShoots);
}
