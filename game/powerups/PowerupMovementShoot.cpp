/*
 * Lends the monster a walk-and-shoot flag and a projectile halo, and takes both back at the end.
 */
#include "game/powerups/PowerupMovementShoot.h"

#include "engine/content/Fields.h"
#include "game/combat/StickmanDefender.h"

ENGINE_DEFINE_COMPONENT(PowerupMovementShoot) { f.Field("bulletHalo", &PowerupMovementShoot::bulletHalo); }

void PowerupMovementShoot::ApplyEffects() {
  Powerup::ApplyEffects();
  if (!character) return;
  character->canMoveAndShoot = true;
  character->bulletParticles = bulletHalo;
}

void PowerupMovementShoot::StopEffects() {
  // Read before BaseStop clears it: a power-up stopped in the queue must not switch off what it
  // never switched on.
  const bool wasApplied = applied();
  BaseStop();
  StickmanDefender* monster = character.get();
  if (!wasApplied || !monster) return;
  monster->canMoveAndShoot = false;
  monster->bulletParticles = nullptr;
}
