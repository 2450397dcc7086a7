// Triple shot: the monster fires spreads of extra projectiles on its multishot timer, with a halo on each.
#pragma once
#include "game/powerups/Powerup.h"

class PowerupTripleShot : public Powerup {
  ENGINE_COMPONENT(PowerupTripleShot, Powerup)
 public:
  int nShoots = 3;
  engine::Ref<engine::GameObject> bulletHalo;
  void ApplyEffects() override;
  void StopEffects() override;
};
