// A breakable block (grass): the monster's touch or a bullet breaks it with its money effect and, by chance,
// a reward object; an enemy tramples it with the effect only. A block that is itself an enemy pays on every hit.
#pragma once
#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/common/IMoneyBlock.h"

class MoneyBlock : public engine::Behaviour, public IMoneyBlock {
  ENGINE_COMPONENT(MoneyBlock, engine::Behaviour)
 public:
  engine::Ref<engine::GameObject> moneyParticles;  // may be absent
  float apparitionProbability = 0.f;
  engine::Ref<engine::GameObject> probableObject;  // may be absent
  engine::Vector3 localSpawningOffset;

  void SpawnMoney() override;
  void DestroyWithoutSpawningMoney() override;

 private:
  engine::Vector3 SpawnPoint() const;
  void MakeEffect() const;
};
