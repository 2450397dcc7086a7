/*
 * Passes the level's start on to the linked spawn point, which does the actual creating.
 */
#include "game/enemies/EnemySpawnTrigger.h"

#include "engine/content/Fields.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/enemies/EnemySpawnPoint.h"

ENGINE_DEFINE_COMPONENT(EnemySpawnTrigger) { f.Field("spawner", &EnemySpawnTrigger::spawner); }

void EnemySpawnTrigger::Awake() {
  if (auto* c = GetComponent<engine::Collider>()) c->isTrigger = true;
  if (EnemySpawnPoint* point = spawner.get()) {
    // The point may not be running yet; SpawnWave then remembers the request and the point starts
    // it once enabled.
    point->SpawnWave();
  } else {
    engine::Debug::LogWarning("EnemySpawnTrigger " + gameObject()->name() + " has no spawner");
  }
}
