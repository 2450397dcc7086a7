// A bullet fired by a FiringWeapon: turned along its flight, optionally growing in as it leaves the gun.
#pragma once
#include "engine/math/Vector3.h"
#include "game/combat/Projectile.h"

// API
//   SetupBullet(direction, multishoting)   up axis along the launch; grows from 0 over 0.15 s when it grows
class WeaponBullet : public Projectile {
  ENGINE_COMPONENT(WeaponBullet, Projectile)
 public:
  static constexpr float kGrowSeconds = 0.15f;

  bool isGrowingBullet = false;

  void SetupBullet(engine::Vector3 direction, bool multishoting);
};
