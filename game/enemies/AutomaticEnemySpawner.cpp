#include "game/enemies/AutomaticEnemySpawner.h"

#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "game/enemies/StickmanEnemy.h"
#include "game/flow/GameManager.h"
#include "game/fx/FxManager.h"

ENGINE_DEFINE_COMPONENT(AutomaticEnemySpawner) {
  f.Field("enemyPrefab", &AutomaticEnemySpawner::enemyPrefab)
      .Field("spawningEnemyPeriod", &AutomaticEnemySpawner::spawningEnemyPeriod)
      .Field("spawnRounds", &AutomaticEnemySpawner::spawnRounds)
      .Method("StartSpawning", &AutomaticEnemySpawner::StartSpawning);
}

namespace {

GameState StateNow() {
  GameManager* gm = GameManager::get();
  return gm ? gm->currentState : GameState::Playing;  // no level loop (a bare test scene): always on
}

}  // namespace

void AutomaticEnemySpawner::Start() { StartSpawning(); }

void AutomaticEnemySpawner::StartSpawning() { StartRoutine(SpawnLoop()); }

engine::Routine AutomaticEnemySpawner::SpawnLoop() {
  // The period counts from the start of the fight, not from the level's load while the monster is drawn.
  co_await engine::Wait::Until([] { return StateNow() != GameState::Menu; });
  for (int round = 0; round < spawnRounds; ++round) {
    co_await engine::Wait::Seconds(spawningEnemyPeriod);
    if (StateNow() != GameState::Playing) co_return;  // the level is over
    StickmanEnemy* prefab = enemyPrefab.get();
    if (!prefab) continue;
    if (FxManager* fx = FxManager::get()) fx->MakeSpawnEffect(transform()->position());
    // The copies register themselves when they are enabled and started.
    for (int i = 0; i < kEnemiesPerSpawn; ++i)
      engine::Instantiate(prefab->gameObject(), transform()->position(), engine::Quaternion::identity());
  }
}
