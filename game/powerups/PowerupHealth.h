// Health: instant; the monster gains healthIncrement health, never above its maximum.
#pragma once
#include "game/powerups/Powerup.h"

class PowerupHealth : public Powerup {
  ENGINE_COMPONENT(PowerupHealth, Powerup)
 public:
  float healthIncrement = 10.f;
  void ApplyEffects() override;
  void StopEffects() override;
};
