/*
 * Keeps the monster's isInvulnerable flag set from ApplyEffects to StopEffects.
 */
#include "game/powerups/PowerupShield.h"

#include "engine/content/Fields.h"
#include "game/combat/StickmanDefender.h"

ENGINE_DEFINE_COMPONENT(PowerupShield) {}

void PowerupShield::ApplyEffects() {
  Powerup::ApplyEffects();
  if (character) character->isInvulnerable = true;
}

void PowerupShield::StopEffects() {
  // One stopped while still queued leaves the flag alone, as it never set it.
  const bool wasApplied = applied();
  if (wasApplied && character) character->isInvulnerable = false;
  BaseStop();
}
