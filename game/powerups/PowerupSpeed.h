// Speed: the monster moves faster while it runs (the player control's speed multiplier + speed), with an
// optional trail.
#pragma once
#include "game/powerups/Powerup.h"

class PowerupSpeed : public Powerup {
  ENGINE_COMPONENT(PowerupSpeed, Powerup)
 public:
  float speed = 2.f;
  engine::Ref<engine::GameObject> extraPowerTrail;
  engine::Ref<engine::GameObject> instancedExtraPowerTrail;
  void ApplyEffects() override;
  void StopEffects() override;
};
