// An authored wave of a level: its squads, where its spawner goes, and whether it starts with the previous one.
// Only spawnPoint and startWithPreviousWave drive anything (SpawnReplaceHelper); the rest labels the level.
#pragma once
#include <string>
#include <vector>

#include "engine/content/ComponentMacros.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/enemies/EnemySquad.h"

struct EnemyWave {
  ENGINE_RECORD(EnemyWave)
  std::string className = "Enemy Wave";
  std::vector<EnemySquad> enemySquads;
  engine::Ref<engine::Transform> spawnPoint;
  bool startWithPreviousWave = false;
};
