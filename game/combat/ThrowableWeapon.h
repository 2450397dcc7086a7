// A weapon the monster throws whole: an effect on every hit, and a tapped throw that splits in three.
#pragma once
#include "engine/core/GameObject.h"
#include "game/combat/Weapon.h"

class ThrowableWeapon : public Weapon {
  ENGINE_COMPONENT(ThrowableWeapon, Weapon)
 public:
  engine::Ref<engine::GameObject> onImpactParticles;
  bool splitInMultipleShoots = false;
};
