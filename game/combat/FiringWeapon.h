// A gun: the monster fires copies of its bullet template instead of throwing the gun itself.
#pragma once
#include "engine/core/GameObject.h"
#include "game/combat/Weapon.h"

class FiringWeapon : public Weapon {
  ENGINE_COMPONENT(FiringWeapon, Weapon)
 public:
  engine::Ref<engine::GameObject> bulletPrefab;
};
