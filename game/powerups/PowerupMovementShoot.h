// Move and shoot: the monster keeps attacking while it walks, its projectiles wearing a halo.
#pragma once
#include "game/powerups/Powerup.h"

class PowerupMovementShoot : public Powerup {
  ENGINE_COMPONENT(PowerupMovementShoot, Powerup)
 public:
  engine::Ref<engine::GameObject> bulletHalo;
  void ApplyEffects() override;
  void StopEffects() override;
};
