// A breakable block (grass) that pays out when the monster or a bullet breaks it and pays nothing when an
// enemy tramples it. Combat reaches it through this, so the fighters need no header of the base room.
#pragma once

class IMoneyBlock {
 public:
  virtual ~IMoneyBlock() = default;
  virtual void SpawnMoney() = 0;                   // the money effect, maybe the reward; hidden unless an enemy
  virtual void DestroyWithoutSpawningMoney() = 0;  // the money effect only; hidden
};
