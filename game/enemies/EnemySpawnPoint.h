// A group of enemy rows placed in a level: plans where each enemy of its rows stands, creates them hidden one
// per frame when its trigger asks (pre-spawning), and reveals them when its wave comes.
#pragma once
#include <vector>

#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/enemies/EnemyGroup.h"

class StickmanEnemy;

// API
//   PlanRows()        rebuilds enemyPositions / enemyList from the groups (every frame until pre-spawned)
//   SpawnWave()       pre-spawning: one hidden enemy per frame, starting a frame later
//   ActivateWave()    reveals the pre-spawned enemies (those created later are revealed as they appear)
class EnemySpawnPoint : public engine::Behaviour {
  ENGINE_COMPONENT(EnemySpawnPoint, engine::Behaviour)
 public:
  static constexpr float kRevealSeconds = 1.f;

  std::vector<EnemyGroup> enemyGroups;
  float lateralOffset = 0.3f;
  float frontalOffset = 1.f;
  int waveType = 0;
  std::vector<engine::Vector3> enemyPositions;
  std::vector<engine::Ref<StickmanEnemy>> enemyList;
  std::vector<engine::Ref<StickmanEnemy>> spawnedEnemyList;
  bool alreadySpawned = false;

  void Awake() override;
  void OnEnable() override;
  void Update() override;

  void PlanRows();
  void SpawnWave();
  void ActivateWave();

 private:
  bool spawnRequested_ = false;  // asked before the point could run routines
  bool revealed_ = false;
  engine::Routine PreSpawn();
  void CreateEnemy(size_t k);
  void Reveal(StickmanEnemy* enemy);
};
