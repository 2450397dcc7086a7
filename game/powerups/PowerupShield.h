// Shield: no damage that goes through GetDamage reaches the monster while it runs.
#pragma once
#include "game/powerups/Powerup.h"

class PowerupShield : public Powerup {
  ENGINE_COMPONENT(PowerupShield, Powerup)
 public:
  void ApplyEffects() override;
  void StopEffects() override;
};
