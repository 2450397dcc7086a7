// Giant size: the monster grows, crushes enemies and crates by touch, shakes the play camera, and the level's
// water colliders shrink so that it wades through; everything goes back when it ends.
#pragma once
#include "game/powerups/Powerup.h"

class PowerupSize : public Powerup {
  ENGINE_COMPONENT(PowerupSize, Powerup)
 public:
  static constexpr float kGrowSeconds = 0.75f;
  float sizeIncrement = 1.f;
  void ApplyEffects() override;
  void StopEffects() override;
  void InstantiateWearParticles() override;
};
