// Reinforcements: once the fight is on, creates two copies of an enemy template at its position every
// spawningEnemyPeriod seconds, spawnRounds times; level events can start further such loops beside the first.
// It spawns only while the level is being played, so a level it serves still ends by its waves.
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
  int spawnRounds = 3;  // pairs per loop; an endless loop would outgrow any fight

  void Start() override;
  void StartSpawning();

 private:
  engine::Routine SpawnLoop();
};
