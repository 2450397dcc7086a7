// An authored wave of a level: its squads, where its spawner goes, and whether it starts with the previous one.
// SpawnReplaceHelper turns each into a spawner; the class names only label the level for its author.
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
