// One row of a spawn point: which enemy template and how many of it.
#pragma once
#include "engine/content/ComponentMacros.h"
#include "engine/core/Ref.h"

class StickmanEnemy;

struct EnemyGroup {
  ENGINE_RECORD(EnemyGroup)
  engine::Ref<StickmanEnemy> enemyType;
  int enemyCount = 0;
};
