// Magnet: a sphere above the monster pulls the level's coins within range towards it until the monster's body
// picks them up. Before it is taken, its trigger is an ordinary pick-up trigger.
#pragma once
#include <vector>

#include "game/powerups/Powerup.h"

class ZelvoCoin;

class PowerupMagnet : public Powerup {
  ENGINE_COMPONENT(PowerupMagnet, Powerup)
 public:
  float range = 2.f;
  float attractSpeed = 2.f;
  engine::Ref<engine::GameObject> magnetTrigger;  // a sphere trigger carrying MagnetTrigger
  bool isActive = false;
  float rideHeight = 2.5f;  // the sphere's height above the monster, in the monster's own space
  void ApplyEffects() override;
  void StopEffects() override;
  void Update() override;
  // A collider entered the magnet's sphere (MagnetTrigger passes it on): a coin not yet picked is pulled.
  void OnCoinEnter(engine::Collider* other);
  size_t pulledCount() const { return pulled_.size(); }

 private:
  std::vector<engine::Ref<ZelvoCoin>> pulled_;
};
