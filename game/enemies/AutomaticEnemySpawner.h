// Creates two copies of an enemy template at its position every spawningEnemyPeriod seconds, for ever; level
// events can start further loops beside the first.
#pragma once
#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class StickmanEnemy;

class AutomaticEnemySpawner : public engine::Behaviour {
  ENGINE_COMPONENT(AutomaticEnemySpawner, engine::Behaviour)
 public:
  static constexpr int kEnemiesPerSpawn = 2;

  engine::Ref<StickmanEnemy> enemyPrefab;
  float spawningEnemyPeriod = 5.f;

  void Start() override;
  void StartSpawning();

 private:
  engine::Routine SpawnLoop();
};
