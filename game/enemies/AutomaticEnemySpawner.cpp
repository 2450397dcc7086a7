#include "game/enemies/AutomaticEnemySpawner.h"

#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "game/enemies/StickmanEnemy.h"

ENGINE_DEFINE_COMPONENT(AutomaticEnemySpawner) {
  f.Field("enemyPrefab", &AutomaticEnemySpawner::enemyPrefab)
      .Field("spawningEnemyPeriod", &AutomaticEnemySpawner::spawningEnemyPeriod)
      .Method("StartSpawning", &AutomaticEnemySpawner::StartSpawning);
}

void AutomaticEnemySpawner::Start() { StartSpawning(); }

void AutomaticEnemySpawner::StartSpawning() { StartRoutine(SpawnLoop()); }

engine::Routine AutomaticEnemySpawner::SpawnLoop() {
  for (;;) {
    co_await engine::Wait::Seconds(spawningEnemyPeriod);
    StickmanEnemy* prefab = enemyPrefab.get();
    if (!prefab) continue;
    // The copies register themselves when they are enabled and started.
    for (int i = 0; i < kEnemiesPerSpawn; ++i)
      engine::Instantiate(prefab->gameObject(), transform()->position(), engine::Quaternion::identity());
  }
}
