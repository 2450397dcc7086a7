/*
 * Both ways of breaking the block play the same effect first; only SpawnMoney then draws for the
 * reward, and only it can leave the object active.
 */
#include "game/base/MoneyBlock.h"

#include "engine/content/Fields.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/enemies/StickmanEnemy.h"

ENGINE_DEFINE_COMPONENT(MoneyBlock) {
  f.Field("moneyParticles", &MoneyBlock::moneyParticles)
      .Field("apparitionProbability", &MoneyBlock::apparitionProbability)
      .Field("probableObject", &MoneyBlock::probableObject)
      .Field("localSpawningOffset", &MoneyBlock::localSpawningOffset)
      .Method("SpawnMoney", &MoneyBlock::SpawnMoney)
      .Method("DestroyWithoutSpawningMoney", &MoneyBlock::DestroyWithoutSpawningMoney);
}

// The offset is added along world axes, so turning the block does not turn it.
engine::Vector3 MoneyBlock::SpawnPoint() const { return transform()->position() + localSpawningOffset; }

void MoneyBlock::MakeEffect() const {
  if (moneyParticles) engine::Instantiate(moneyParticles.get(), SpawnPoint(), engine::Quaternion::identity());
}

void MoneyBlock::SpawnMoney() {
  MakeEffect();
  // With a probability of 0.25 a draw of 0.2 gives the object and a draw of 0.25 does not.
  if (engine::Random::value() < apparitionProbability && probableObject)
    engine::Instantiate(probableObject.get(), SpawnPoint(), engine::Quaternion::identity());
  // An object that is also an enemy stays active here, so it can pay again on the next hit.
  if (!GetComponent<StickmanEnemy>()) gameObject()->SetActive(false);
}

void MoneyBlock::DestroyWithoutSpawningMoney() {
  MakeEffect();
  gameObject()->SetActive(false);
}
