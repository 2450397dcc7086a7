/*
 * Places copies of the first template at the spawn points in turn, with the current index carried
 * from one call to the next.
 */
#include "game/combat/DefenderController.h"

#include "engine/content/Fields.h"
#include "engine/core/Debug.h"

ENGINE_DEFINE_COMPONENT(DefenderController) {
  f.Field("defenderSpawners", &DefenderController::defenderSpawners)
      .Field("defenderPrefabs", &DefenderController::defenderPrefabs)
      .Field("currentSpawnerIndex", &DefenderController::currentSpawnerIndex)
      .Method("SpawnDefender", &DefenderController::SpawnDefender);
}

void DefenderController::SpawnDefender(engine::GameObject*) {
  engine::Debug::Log("Spawned defender");
  if (defenderPrefabs.empty() || !defenderPrefabs[0] || defenderSpawners.empty()) return;
  // The index is also a data field, so a value outside the list starts again at 0 instead of
  // reading past the end.
  if (currentSpawnerIndex < 0 || currentSpawnerIndex >= static_cast<int>(defenderSpawners.size())) currentSpawnerIndex = 0;
  engine::GameObject* spawner = defenderSpawners[static_cast<size_t>(currentSpawnerIndex)].get();
  if (spawner) {
    engine::GameObject* copy = engine::Instantiate(defenderPrefabs[0].get(), spawner->transform()->position(),
                                                   engine::Quaternion::identity());
    if (copy) copy->SetActive(true);
  }
  // Advances even when the slot was empty, so one gap does not stop the cycle. With 3 spawners, 2
  // is followed by 0.
  currentSpawnerIndex = (currentSpawnerIndex + 1) % static_cast<int>(defenderSpawners.size());
}
