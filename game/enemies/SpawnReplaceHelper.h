// Lays out a level's spawners from its authored waves: one copy of the spawner template per wave at the wave's
// spawn point, holding the wave's squads as its rows and revealed by the wave's own countdown (a wave that
// starts with the previous one shares its countdown), its spawn trigger at the origin (first wave, or a wave
// starting with the first) or on one of the level's OnDefenderEnterTrigger zones in order.
#pragma once
#include <vector>

#include "engine/content/ComponentMacros.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class EnemySpawnPoint;
class LevelView;
class OnDefenderEnterTrigger;

class SpawnReplaceHelper : public engine::Behaviour {
  ENGINE_COMPONENT(SpawnReplaceHelper, engine::Behaviour)
 public:
  engine::Ref<LevelView> level;
  engine::Ref<EnemySpawnPoint> spawnerPrefab;
  std::vector<engine::Ref<OnDefenderEnterTrigger>> triggers;  // filled when enabled

  void OnEnable() override;
};
