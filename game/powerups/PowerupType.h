// The kinds of pick-up a level can hold. Only some have behaviour; the others still carry an icon.
#pragma once

enum class PowerupType {
  VELOCITY = 0,
  FORCE = 1,
  TRIPLE_SHOT = 2,
  PIERCING_PROJECTILE = 3,
  SHIELD = 4,
  FIREBALLS = 5,
  BOUNCING_PROJECTILE = 6,
  SIZE = 7,
  INVISIBILITY = 8,
  MAGNET = 9,
  HEALTH = 10,
  MOVE_AND_SHOOT = 11,
};
