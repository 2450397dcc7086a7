// A label, an enemy template and a count: one part of an authored wave.
#pragma once
#include <string>

#include "engine/content/ComponentMacros.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

struct EnemySquad {
  ENGINE_RECORD(EnemySquad)
  std::string className = "Enemy Squad";
  engine::Ref<engine::GameObject> enemyType;
  int enemyCount = 0;
};
