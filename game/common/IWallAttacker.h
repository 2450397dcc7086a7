// What a wall asks of whatever attacks it: is the attacker gone, start hitting, walk on again.
#pragma once

class IWallAttacker {
 public:
  virtual ~IWallAttacker() = default;
  // True while the attacker's component is enabled.
  virtual bool IsWallAttackerDeath() = 0;
  virtual void AttackWall() = 0;
  virtual void ContinueMovement() = 0;
};
