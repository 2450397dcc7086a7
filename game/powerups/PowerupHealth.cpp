/*
 * Gives the monster a single capped gain of health, then switches the pick-up off at once.
 */
#include "game/powerups/PowerupHealth.h"

#include <algorithm>

#include "engine/content/Fields.h"
#include "game/combat/StickmanDefender.h"

ENGINE_DEFINE_COMPONENT(PowerupHealth) { f.Field("healthIncrement", &PowerupHealth::healthIncrement); }

void PowerupHealth::ApplyEffects() {
  Powerup::ApplyEffects();
  if (StickmanDefender* monster = character.get()) {
    // Health never rises above the maximum: a full monster gains nothing.
    const float room = monster->maxHealth > 0.f ? std::max(monster->maxHealth - monster->health, 0.f) : healthIncrement;
    // At health 95 of 100 with an increment of 10, room is 5 and so is the gain; with maxHealth 0
    // there is no cap and the gain is 10.
    const float gain = std::min(healthIncrement, room);
    if (gain > 0.f) monster->IncreaseHealth(gain);
  }
  Deactivate();
}

void PowerupHealth::StopEffects() { BaseStop(); }
