#include "game/enemies/SpawnReplaceHelper.h"

#include "engine/content/Fields.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "game/enemies/EnemySpawnPoint.h"
#include "game/enemies/EnemySpawnTrigger.h"
#include "game/enemies/LevelEnemyComposition.h"
#include "game/enemies/OnDefenderEnterTrigger.h"
#include "game/enemies/StickmanEnemy.h"
#include "game/flow/LevelView.h"

using engine::Vector3;

ENGINE_DEFINE_COMPONENT(SpawnReplaceHelper) {
  f.Field("level", &SpawnReplaceHelper::level).Field("spawnerPrefab", &SpawnReplaceHelper::spawnerPrefab);
}

namespace {

// The wave's squads as spawn rows; squads whose template is no enemy are skipped with a warning.
std::vector<EnemyGroup> RowsOf(const EnemyWave& wave) {
  std::vector<EnemyGroup> rows;
  for (const EnemySquad& squad : wave.enemySquads) {
    StickmanEnemy* enemy = squad.enemyType ? squad.enemyType->GetComponent<StickmanEnemy>() : nullptr;
    if (!enemy) {
      engine::Debug::LogWarning("SpawnReplaceHelper: squad \"" + squad.className + "\" of \"" + wave.className +
                                "\" has no enemy template");
      continue;
    }
    EnemyGroup row;
    row.enemyType = enemy;
    row.enemyCount = squad.enemyCount;
    rows.push_back(row);
  }
  return rows;
}

// A copy of the spawner template under the level at `at`, revealed with wave `waveNumber`, its rows taken from
// the wave (the template's rows when the wave names none), its spawn trigger moved to `triggerAt`.
void PlaceSpawner(const EnemySpawnPoint& prefab, engine::Transform* parent, const EnemyWave& wave, int waveNumber,
                  const Vector3& at, const Vector3& triggerAt) {
  engine::GameObject* copy = engine::Instantiate(prefab.gameObject(), at, engine::Quaternion::identity(), parent);
  if (!copy) return;
  if (auto* point = copy->GetComponent<EnemySpawnPoint>()) {
    point->waveType = waveNumber;
    if (!wave.enemySquads.empty()) point->enemyGroups = RowsOf(wave);
    point->PlanRows();  // pre-spawning, already asked for by the trigger, starts from this plan a frame later
  }
  if (auto* trigger = copy->GetComponentInChildren<EnemySpawnTrigger>(true)) trigger->transform()->setPosition(triggerAt);
}

}  // namespace

void SpawnReplaceHelper::OnEnable() {
  LevelView* lv = level.get();
  EnemySpawnPoint* prefab = spawnerPrefab.get();
  if (!lv || !prefab) {
    engine::Debug::LogWarning("SpawnReplaceHelper " + gameObject()->name() + " needs a level and a spawner template");
    return;
  }
  const std::vector<EnemyWave>& waves = LevelEnemyComposition::WavesOf(lv);
  if (waves.empty()) {
    engine::Debug::LogWarning("SpawnReplaceHelper " + gameObject()->name() + ": the level has no waves");
    return;
  }
  triggers.clear();
  for (auto* t : lv->GetComponentsInChildren<OnDefenderEnterTrigger>(true)) triggers.emplace_back(t);

  auto spotOf = [](const EnemyWave& w) { return w.spawnPoint ? w.spawnPoint->position() : Vector3::zero(); };
  // A trigger the level does not have: the author owes one per wave that does not start with the previous.
  auto triggerAt = [this](size_t i) {
    if (i < triggers.size() && triggers[i]) return triggers[i]->transform()->position();
    engine::Debug::LogWarning("SpawnReplaceHelper " + gameObject()->name() + ": no trigger " + std::to_string(i) +
                              " in the level; the spawner starts at the origin");
    return Vector3::zero();
  };

  engine::Transform* parent = lv->transform();
  PlaceSpawner(*prefab, parent, waves[0], 0, spotOf(waves[0]), Vector3::zero());
  size_t t = 0;
  int number = 0;  // the timed wave that reveals it: one that starts with the previous wave shares its number
  for (size_t w = 1; w < waves.size(); ++w) {
    Vector3 at;
    if (waves[w].startWithPreviousWave) {
      at = t == 0 ? Vector3::zero() : triggerAt(t - 1);
    } else {
      at = triggerAt(t);
      ++t;
      ++number;
    }
    PlaceSpawner(*prefab, parent, waves[w], number, spotOf(waves[w]), at);
  }
}
