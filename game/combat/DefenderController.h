// Spawns extra defenders, cycling through its spawn points.
#pragma once
#include <vector>

#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// API
//   SpawnDefender(ignored)   a copy of the first template at the current spawner; next spawner after
class DefenderController : public engine::Behaviour {
  ENGINE_COMPONENT(DefenderController, engine::Behaviour)
 public:
  std::vector<engine::Ref<engine::GameObject>> defenderSpawners;
  std::vector<engine::Ref<engine::GameObject>> defenderPrefabs;
  int currentSpawnerIndex = 0;

  void SpawnDefender(engine::GameObject* newDefender);
};
