/*
 * Adds nShoots to the monster's multishot count and takes it off at the stop, so several of these
 * can overlap.
 */
#include "game/powerups/PowerupTripleShot.h"

#include "engine/content/Fields.h"
#include "game/combat/StickmanDefender.h"

ENGINE_DEFINE_COMPONENT(PowerupTripleShot) {
  f.Field("nShoots", &PowerupTripleShot::nShoots).Field("bulletHalo", &PowerupTripleShot::bulletHalo);
}

void PowerupTripleShot::ApplyEffects() {
  Powerup::ApplyEffects();
  if (!character) return;
  character->multishootNShots += nShoots;
  character->bulletParticles = bulletHalo;
}

void PowerupTripleShot::StopEffects() {
  const bool wasApplied = applied();
  BaseStop();
  StickmanDefender* monster = character.get();
  if (!wasApplied || !monster) return;
  monster->multishootNShots -= nShoots;
  // The halo goes only with the last extra shot: from 6, one stop leaves 3 and keeps it.
  if (monster->multishootNShots <= 0) monster->bulletParticles = nullptr;
}
